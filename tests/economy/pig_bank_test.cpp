// The piggy bank dialog and widget on their real templates, in pay mode (the store's hill flag)
// and video mode: what each layout shows, breaking and claiming, a refused purchase, and the
// widget's counter, slide and upgrade.
#include "economy/pig_bank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "economy/add_credits_action.h"
#include "economy/bank_config.h"
#include "economy/economy_fixture.h"
#include "economy/payment_controller.h"
#include "economy/pig_bank_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// Its SetUp creates a PaymentController, so a click on the buy button reaches the recorded
// purchases, but no ApplicationStart. The coins paid out in these tests therefore come from the
// dialog.
class PigBankTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    PigBankDialog::RegisterTemplate();
    AddCreditsAction::RegisterTemplate();
    SceneObject::Create("Master")->AddComponent<PaymentController>();
  }
  // Selects pay or video mode and fills the bank. The purchase cache is reset after the flag
  // changes, so nothing remembered under the former mode is used. Call it before building a dialog
  // or widget.
  void Bank(bool pay, int coins) {
    bridge->hill = pay;
    PurchaseData::ResetCache();
    PrefsStore::SetInt(BankConfig::kBankCoinsKey, coins);
  }
  PigBankDialog* Open(bool autoPopup = false) {
    // The context's page is 5 and it has no callback. The result is null if the dialog shown is
    // not a PigBankDialog, which is why the tests check it first.
    auto* d = dynamic_cast<PigBankDialog*>(PigBankDialog::ShowDialog(
        std::make_shared<PigBankDialogContext>(5, nullptr, autoPopup, "home_page")));
    Frames(2);
    return d;
  }
  static bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); }
  static std::string Txt(const Ref<Text>& t) { return t ? t->text() : "<none>"; }
  // Dispatches the event itself instead of answering through the controller, so the dialog alone
  // has to decide whether the item is its own.
  void Pay(const std::string& event, const ShopItem& item) {
    AppGlobals::EventDispatcher().DispatchEventWith(event, item, item.Sku);
  }
};

TEST_F(PigBankTest, PayModeBelowTheThresholdIsLockedAndBuysNothing) {
  // 1200 coins are short of the 1500 the bank needs to open, so the click shows a tip and sends
  // nothing to the store.
  Bank(true, 1200);
  PigBankDialog* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->buyButtonLook, 0);
  EXPECT_EQ(Txt(d->desc), BankConfig::pigBankTitle[0]);
  d->buyButton->onClick().Invoke();
  Frames(2);
  EXPECT_TRUE(bridge->purchases.empty());
  EXPECT_TRUE(DialogManager::IsDialogShowing("TipsDialog"));
  EXPECT_EQ(BankConfig::pigBankTips[0],
            std::string("Collect at least 1500 coins to open the Piggy Bank!"));
}

TEST_F(PigBankTest, VideoModeBelowTheThresholdShowsOnlyOk) {
  Bank(false, 40);
  PigBankDialog* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(Shown(d->okButton));
  EXPECT_FALSE(Shown(d->buyButton));
  EXPECT_FALSE(Shown(d->watchButton));
  EXPECT_EQ(Txt(d->desc), BankConfig::pigBankVdTitle[0]);
}

TEST_F(PigBankTest, AFullBankAsAPopUpHasTheFullLayoutAndFromTheWidgetTheNormalOne) {
  struct Case {
    bool pay, autoPopup;
    std::string title, desc;
  };
  const Case cases[] = {
      {true, true, PigBankDialog::kFullTitle, BankConfig::pigBankTitle[4]},
      {false, true, PigBankDialog::kFullTitle, BankConfig::pigBankTitle[4]},
      {true, false, "Piggy Bank", BankConfig::pigBankTitle[2]},
      {false, false, "Piggy Bank", BankConfig::pigBankVdTitle[2]},
  };
  for (const Case& c : cases) {
    // Full means 3000 coins in pay mode and 100 in video mode. The full layout depends on the
    // automatic opening too, and then both modes share title and text.
    Bank(c.pay, c.pay ? 3000 : 100);
    PigBankDialog* d = Open(c.autoPopup);
    ASSERT_NE(d, nullptr);
    SCOPED_TRACE(testing::Message() << "pay " << c.pay << " popup " << c.autoPopup);
    EXPECT_EQ(Txt(d->title), c.title);
    EXPECT_EQ(Txt(d->desc), c.desc);
    EXPECT_EQ(d->progressGroup->activeSelf(), !c.autoPopup);
    EXPECT_EQ(d->fullCoinContent->activeSelf(), c.autoPopup);
    // Closes the dialog and lets it finish, so that the next pass opens a fresh one.
    d->OnOkClicked();
    Frames(30);
  }
}

TEST_F(PigBankTest, OnlyThisBanksPurchaseBreaksThePigAndClosingPaysOutOnce) {
  // Above the 1500 threshold but not full, so the bank can already be bought.
  Bank(true, 2000);
  const int before = UserItems::GetCredits();
  PigBankDialog* d = Open();
  ASSERT_NE(d, nullptr);
  d->buyButton->onClick().Invoke();
  ASSERT_EQ(bridge->purchases.size(), 1u);
  EXPECT_EQ(bridge->purchases[0], BankConfig::GetBankSkuByBankCoins().Sku);

  // The success of a foreign product is ignored, even though the bank's own purchase is under way.
  Pay(EventNames::PAYMENT_SUCCEED, ShopItem::Create("coin_1", 0.99));
  Seconds(3);
  EXPECT_FALSE(d->broken);

  Pay(EventNames::PAYMENT_SUCCEED, BankConfig::GetBankSkuByBankCoins());
  Seconds(3);
  ASSERT_TRUE(d->broken);
  EXPECT_EQ(Txt(d->desc), BankConfig::pigBankTitle[3]);
  EXPECT_EQ(Txt(d->btnText), "Claim");
  // The second click arrives while the first is still being handled. The 2000 coins are paid once
  // and the bank is left at 0.
  d->closeButton->onClick().Invoke();
  d->closeButton->onClick().Invoke();
  Seconds(4);
  EXPECT_EQ(UserItems::GetCredits(), before + 2000);
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::kBankCoinsKey, -1), 0);
  EXPECT_FALSE(DialogManager::IsDialogShowing(PigBankDialog::kName));
}

TEST_F(PigBankTest, ARefusedPurchaseKeepsTheBankAndTheBuyButtonBecomesOk) {
  Bank(true, 2000);
  PigBankDialog* d = Open();
  ASSERT_NE(d, nullptr);
  d->buyButton->onClick().Invoke();
  Pay(EventNames::PAYMENT_FAILED, BankConfig::GetBankSkuByBankCoins());
  Frames(2);
  // The same button now reads "OK" and only closes the dialog. The click below must not order
  // again, so the purchases stay at one and the bank keeps its 2000 coins.
  EXPECT_EQ(Txt(d->btnText), "OK");
  EXPECT_EQ(Txt(d->title), "Purchase canceled");
  EXPECT_TRUE(d->purchasedError->activeSelf());
  d->buyButton->onClick().Invoke();
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsDialogShowing(PigBankDialog::kName));
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::kBankCoinsKey, -1), 2000);
  EXPECT_EQ(bridge->purchases.size(), 1u);
}

class PigBankWidgetTest : public PigBankTest {
 protected:
  PigBank* Widget() {
    SceneObject* canvas = UiKit::CanvasRoot("Canvas");
    PigBank* pig = PigBank::Build(canvas, PigBankScene::HomeNew);
    Frames(1);
    return pig;
  }
};

TEST_F(PigBankWidgetTest, TheCounterCountsUpToFullOrPastTheVideoCapUntilTheBankSpeaks) {
  struct Case {
    bool pay;
    int shown, added;
    std::string counted, afterUpdate;
  };
  // In pay mode 2990 + 30 passes 3000, so the label says "Full". In video mode 98 + 5 counts on to
  // 103, past the cap of 100. After the update event the label shows the capped amounts, 3000 and
  // 100.
  for (const Case& c : {Case{true, 2990, 30, "Full", "3000"}, Case{false, 98, 5, "103", "100"}}) {
    Bank(c.pay, c.shown);
    PigBank* pig = Widget();
    int done = 0;
    pig->TryDoAddCoins({0, 0, 0}, c.added, [&done] { ++done; });
    Seconds(3);
    EXPECT_EQ(pig->bankCount->text(), c.counted);
    EXPECT_EQ(done, 1);
    // The stored amount is raised before the event goes out, because the label takes its new text
    // from the bank at that moment.
    BankConfig::AddBankCoins(c.added, true);
    AppGlobals::EventDispatcher().DispatchEvent(BankConfig::PIGGY_BANK_UPDATED);
    EXPECT_EQ(pig->bankCount->text(), c.afterUpdate);
    SceneObject::Destroy(pig->gameObject()->parent());
    Frames(1);
  }
}

TEST_F(PigBankWidgetTest, ShowSlidesToTheMirroredSpotAndAFullBankCallsBackOnce) {
  Bank(true, 3000);
  PigBank* pig = Widget();
  RectTransform* rt = RectTransform::Of(*pig->gameObject());
  // A position off the centre is needed to see the slide: x goes from 180 to its mirror, -180, and
  // MoveBackOriginPos returns it to 180.
  rt->SetAnchoredPosition({180, 0});
  int done = 0;
  // The bank is already full, so the 10 coins have no room, but the caller still gets its
  // callback, and only once.
  pig->Show(
      {0, 0, 0}, 10, [&done] { ++done; }, 0);
  Seconds(4);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -180);
  EXPECT_EQ(done, 1);
  pig->MoveBackOriginPos();
  Seconds(1);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 180);
}

TEST_F(PigBankWidgetTest, UpgradeAtTheSameLevelDoesNothing) {
  Bank(true, 1200);
  // Sets the stored level to match 1200 coins, so that the first UpgradePig finds no difference.
  BankConfig::InitBankLevel();
  PigBank* pig = Widget();
  int calls = 0, updates = 0;
  AppGlobals::EventDispatcher().AddEventListener(
      BankConfig::PIGGY_BANK_UPDATED,
      MakeTokenHandler<AppEventBase>(this, [&updates](AppEventBase&) { ++updates; }));
  const int level = PrefsStore::GetInt(BankConfig::LAST_BANK_LEVEL, 1);
  // Without a change of level the callback is not run at all, so a caller cannot wait for it as a
  // sign that the upgrade is over.
  pig->UpgradePig([&calls] { ++calls; });
  Seconds(1.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::LAST_BANK_LEVEL, 1), level);

  // 1600 coins cross the 1500 threshold, one level up. Now the callback and the update event each
  // come once, and the new level is stored.
  PrefsStore::SetInt(BankConfig::kBankCoinsKey, 1600);
  pig->UpgradePig([&calls] { ++calls; });
  Seconds(1.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::LAST_BANK_LEVEL, 1), level + 1);
}

TEST_F(PigBankWidgetTest, ATapOpensTheDialogWithTheWidgetsPage) {
  Bank(true, 1200);
  PigBank* pig = Widget();
  // Changed after the widget was built for HomeNew, so the page is worked out at the tap:
  // LevelFinish gives page 5.
  pig->scences = PigBankScene::LevelFinish;
  pig->btn->onClick().Invoke();
  Frames(2);
  auto* d = dynamic_cast<PigBankDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->selfContext->PageId, 5);
}

}  // namespace
}  // namespace qv::test
