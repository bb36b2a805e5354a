// The purchase flow against the store: matching answers, restored no-ads, cancels and retries,
// answers for other products, and what the start-up listener grants for a success.
#include "economy/payment_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "economy/economy_fixture.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/message_registry.h"
#include "game/application_start.h"
#include "platform/platform_receivers.h"

namespace qv::test {
namespace {

// Runs the controller together with ApplicationStart, so the tests see both what is announced and
// what is granted. The listeners added in SetUp record the announcements in succeeded and failed.
class PaymentControllerTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    scenes_ = MakeScenesController();
    SceneObject* master = SceneObject::Create(std::string(platform_receivers::kMasterObject));
    payments = master->AddComponent<PaymentController>();
    ApplicationStart::Create(master);
    MessageRegistry::Broadcast(master, "OnInit");
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::PAYMENT_SUCCEED,
        MakeTokenHandler<ApplicationStart::PaymentEvent>(
            this, [this](ApplicationStart::PaymentEvent& e) {
              // Joins the item's own Sku with the text the store sent, so a test can tell the two
              // apart when they differ in case.
              succeeded.push_back(e.Value().Item1.Sku + "/" + e.Value().Item2);
            }));
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::PAYMENT_FAILED, MakeTokenHandler<ApplicationStart::PaymentEvent>(
                                        this, [this](ApplicationStart::PaymentEvent& e) {
                                          failed.push_back(e.Value().Item1.Sku);
                                        }));
  }
  void TearDown() override {
    // Cleared before the base teardown, so that an answer still waiting in the queue cannot reach
    // the objects of the next test.
    MessageQueue::Clear();
    EconomyFixture::TearDown();
  }
  // As the store answers: a message to the master object, delivered on the next frame.
  void Answer(const char* method, const std::string& sku) {
    MessageQueue::Post({std::string(platform_receivers::kMasterObject), method, sku});
    Frames(1);
  }
  // Takes the item from the catalogue rather than making one up, so its coins are those the game
  // sells. An unknown product fails the test and gives an empty item.
  static ShopItem Sold(const std::string& sku) {
    for (const ShopItem& item : PurchaseData::GetShopOrderList()) {
      if (item.Sku == sku) return item;
    }
    ADD_FAILURE() << sku << " is not in the catalogue";
    return {};
  }

  ScenesController* scenes_ = nullptr;
  PaymentController* payments = nullptr;
  std::vector<std::string> succeeded;
  std::vector<std::string> failed;
};

TEST_F(PaymentControllerTest, ASuccessMatchesThePendingItemIgnoringCase) {
  const int coins = UserItems::GetCredits();
  payments->GotoPayment(Sold("coin_20"), "3_1");
  EXPECT_EQ(bridge->purchases, std::vector<std::string>{"coin_20"});
  EXPECT_EQ(scenes_->LoadingPanelCount(), 1);
  Answer("PaymentSuccess", "COIN_20");
  EXPECT_EQ(scenes_->LoadingPanelCount(), 0);
  // The left part comes from the pending item and the right part is the answer as sent, which
  // shows that the match ignored case.
  EXPECT_EQ(succeeded, std::vector<std::string>{"coin_20/COIN_20"});
  EXPECT_FALSE(payments->pendingItem());
  EXPECT_TRUE(PurchaseData::GetIsPurchased());
  // The order is recorded under the item's Sku, not under the upper-case text of the answer.
  EXPECT_TRUE(PurchaseData::IsPurchasedOrderContainSKu("coin_20"));
  EXPECT_EQ(PrefsStore::GetInt("iap_cnt", 0), 1) << "the conversion value record";
  EXPECT_EQ(PrefsStore::GetString("last_purchased_sku", ""), "coin_20");
  EXPECT_EQ(bridge->FirebaseCount("purchase_ok"), 1);
  // The coins fly in and land within three seconds.
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), coins + 6240);
}

TEST_F(PaymentControllerTest, NoAdsWithNothingPendingOnlySwitchesAdsOff) {
  // With nothing pending this counts as a restored purchase: ads go off, but no success is
  // announced and the player is not marked as a buyer.
  Answer("PaymentSuccess", "remove_ads");
  EXPECT_TRUE(AppGlobals::IsNOAdFree);
  EXPECT_TRUE(succeeded.empty());
  EXPECT_FALSE(PurchaseData::GetIsPurchased());

  // Reset because the first half switched it. With the item pending, the same answer now takes the
  // normal route and is announced.
  AppGlobals::IsNOAdFree = false;
  payments->GotoPayment(Sold("remove_ads"), "3_1");
  Answer("PaymentSuccess", "remove_ads");
  EXPECT_EQ(succeeded, std::vector<std::string>{"remove_ads/remove_ads"}) << "the whole path";
  EXPECT_TRUE(PurchaseData::GetIsPurchased());
}

TEST_F(PaymentControllerTest, ACancelKeepsTheItemPendingForARetry) {
  payments->GotoPayment(Sold("coin_5"), "3_1");
  // An empty product is a cancel. It is counted, but matches nothing, so the item stays pending
  // and no failure is announced.
  Answer("PaymentFailure", "");
  EXPECT_EQ(bridge->FirebaseCount("purchase_cancel"), 1);
  ASSERT_TRUE(payments->pendingItem());
  EXPECT_EQ(payments->pendingItem()->Sku, "coin_5");
  EXPECT_TRUE(failed.empty());

  // The retry takes the item still pending and sends it to the store a second time.
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::PAYMENT_RETRY);
  EXPECT_EQ(bridge->purchases, (std::vector<std::string>{"coin_5", "coin_5"}));

  // A failure that names the pending product clears it as well as announcing it, so the next retry
  // has nothing to send and the purchases stay at two.
  Answer("PaymentFailure", "coin_5");
  EXPECT_FALSE(payments->pendingItem());
  EXPECT_EQ(failed, std::vector<std::string>{"coin_5"}) << "a matching failure is announced";
  EXPECT_EQ(bridge->FirebaseCount("purchase_cancel"), 2);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::PAYMENT_RETRY);
  EXPECT_EQ(bridge->purchases.size(), 2u) << "nothing left to retry";
}

TEST_F(PaymentControllerTest, AnswersForOtherProductsGrantNothing) {
  const int coins = UserItems::GetCredits();
  payments->GotoPayment(Sold("coin_5"), "3_1");
  // Emptied first, so that whatever is found afterwards was logged for the mismatched answer.
  log_lines().clear();
  Answer("PaymentSuccess", "coin_40");
  EXPECT_TRUE(succeeded.empty());
  ASSERT_TRUE(payments->pendingItem());
  EXPECT_EQ(payments->pendingItem()->Sku, "coin_5");
  EXPECT_FALSE(log_lines().empty()) << "logged";
  Answer("PaymentFailure", "coin_40");
  EXPECT_TRUE(payments->pendingItem()) << "another product's failure leaves it";

  // Clears the pending item, so the unknown product arrives with nothing pending. Being absent
  // from the catalogue, it is not granted, unlike "coin_1" in the next test.
  Answer("PaymentFailure", "coin_5");
  Answer("PaymentSuccess", "not_a_product");
  EXPECT_TRUE(succeeded.empty());
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), coins);
  EXPECT_FALSE(PurchaseData::GetIsPurchased());
}

TEST_F(PaymentControllerTest, ASuccessTheGameForgotIsGrantedOnceFromTheCatalogue) {
  const int coins = UserItems::GetCredits();
  // Nothing was ordered in this run, so the item is looked up by the product named in the answer.
  // It is announced once and its 240 coins land.
  Answer("PaymentSuccess", "coin_1");
  EXPECT_EQ(succeeded, std::vector<std::string>{"coin_1/coin_1"});
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), coins + 240);
}

TEST_F(PaymentControllerTest, ABankItemGrantsNoCoinsThroughTheListener) {
  const int coins = UserItems::GetCredits();
  ShopItem bank = ShopItem::Create("piggy_bank", 4.99);
  bank.Credits = 1500;  // the bank dialog sets what the bank holds
  payments->GotoPayment(bank, "pig_bank");
  // The success is announced like any other, yet the 1500 coins put on the item are not added: the
  // listener leaves paying out a bank to others.
  Answer("PaymentSuccess", "piggy_bank");
  EXPECT_EQ(succeeded, std::vector<std::string>{"piggy_bank/piggy_bank"});
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), coins);
}

}  // namespace
}  // namespace qv::test
