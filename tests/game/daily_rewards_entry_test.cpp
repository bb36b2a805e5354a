// The daily rewards as start-up wires them to the player's records: the member reward once per
// calendar day (its time stored when it is paid), the subscription purchase's bigger reward, and
// the booster gift that is granted exactly once however its dialog goes away.
#include "game/daily_rewards_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/time/date_time.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "economy/gift_prop_dialog.h"
#include "economy/payment_controller.h"
#include "economy/vip_dialogs.h"
#include "engine/net/network_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

// A store bridge whose membership can be switched on and off in the middle of a test; it starts as
// subscribed because most rewards here depend on it.
class MemberBridge : public StoreBridge {
 public:
  bool subscribed = true;
  bool IsSubscriptionAvailable() override { return subscribed; }
};

int64_t LocalMillis(int year, int month, int day, int hour, int minute) {
  // The time is built in the device's local zone because the reward follows the local calendar.
  // Fixed millisecond values would put midnight elsewhere on a machine in another zone.
  return DateTime::FromCivil(year, month, day, hour, minute, 0, 0, DateTimeKind::kLocal)
      .ToUnixMillis();
}

class DailyRewardsEntryTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    UserRecords::ResetRunState();
    member = std::make_shared<MemberBridge>();
    // The bridge is put in place after the base set-up and before the daily rewards are installed,
    // so they find this one.
    AppGlobals::PlatformAPI = member;
    NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
    AddCreditsAction::RegisterTemplate();
    SceneObject* master = SceneObject::Create("Master");
    SceneManager::DontDestroyOnLoad(master);
    // Purchase reaches the controller through its static Instance, so it has to exist before a
    // test buys the membership.
    master->AddComponent<PaymentController>();
    DailyRewardsEntry::Install();
    InstallEconomyPorts();
  }
  void TearDown() override {
    // Dialogs go first, while the player's records are still in place: clearing the stack can
    // itself pay out, as the booster gift does.
    DialogManager::Clear();
    Frames(1);
    UserRecords::ResetRunState();
    EconomyFixture::TearDown();
  }

  template <class D>
  D* Top() {
    // The result is null both when no dialog is open and when the top one is of another type.
    return dynamic_cast<D*>(DialogManager::GetTopDialog());
  }
  // Collects whatever member reward is showing; false when none is.
  bool CollectReward() {
    auto* reward = Top<VIPDailyRewardDialog>();
    if (!reward) return false;
    reward->collectButton->onClick().Invoke();
    // The payout and the closing take time after the tap, so callers may compare balances only
    // after this wait.
    Seconds(4);
    return true;
  }
  // The store's answer: the membership through the payment controller as the platform reports
  // it; another product as the success event some other purchase raises.
  void Purchase(const std::string& sku) {
    if (sku == VIPDialog::SKU_VIP) {
      PaymentController::Instance()->PaymentSuccess(sku);
    } else {
      ShopItem item = ShopItem::Create(sku, 0.99, 100, true, "", "", 0, 0, 0, 0);
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_SUCCEED, item, sku);
    }
    Frames(2);
  }

  std::shared_ptr<MemberBridge> member;
};

TEST_F(DailyRewardsEntryTest, TheMemberRewardIsDueOnEachNewCalendarDay) {
  struct Case {
    const char* name;
    int64_t takenAt, checkedAt;
    bool due;
  };
  // The date decides, not the hours passed: nine minutes within 5 June give nothing, while ten
  // minutes across midnight make the reward due. In the last row the clock was set back; 2 March
  // 2025 has the later day number but the earlier year, so comparing days alone would wrongly pay.
  const Case cases[] = {
      {"23:50 -> 23:59", LocalMillis(2026, 6, 5, 23, 50), LocalMillis(2026, 6, 5, 23, 59), false},
      {"23:50 -> 00:00", LocalMillis(2026, 6, 5, 23, 50), LocalMillis(2026, 6, 6, 0, 0), true},
      {"31 Dec -> 1 Jan", LocalMillis(2026, 12, 31, 12, 0), LocalMillis(2027, 1, 1, 8, 0), true},
      {"back a year", LocalMillis(2026, 3, 1, 12, 0), LocalMillis(2025, 3, 2, 12, 0), false},
  };
  for (const Case& c : cases) {
    // Without a stored time the reward counts as never taken, which gives each row the same start.
    PrefsStore::DeleteKey(UserRecords::LAST_SUBSCRIPTION_REWARD_DIAMONDS_TIME);
    DeviceClock::SetFixed(c.takenAt);
    ASSERT_TRUE(MemberReward::TryShowHomeReward()) << c.name << ": never taken";
    Frames(2);
    ASSERT_TRUE(CollectReward()) << c.name;
    DeviceClock::SetFixed(c.checkedAt);
    EXPECT_EQ(MemberReward::IsRewardDue(), c.due) << c.name;
    EXPECT_EQ(MemberReward::TryShowHomeReward(), c.due) << c.name;
    // A reward that is still showing makes the next TryShowHomeReward return false, so it must be
    // gone before the following row.
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(DailyRewardsEntryTest, TheHomeRewardPaysFiveHundredCoinsAndFiveHintsOnceWhenPaid) {
  const int coins = UserItems::GetCredits(), hints = UserItems::GetHints();
  ASSERT_TRUE(MemberReward::TryShowHomeReward());
  EXPECT_FALSE(MemberReward::TryShowHomeReward()) << "already showing";
  Frames(2);
  auto* reward = Top<VIPDailyRewardDialog>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->coinText->text(), "500 Coins");
  EXPECT_EQ(reward->hintText->text(), "5 Hints");
  // Still due until it is paid: a dialog lost before a tap leaves the day's reward.
  EXPECT_TRUE(MemberReward::IsRewardDue());
  // Both buttons are pressed with no frame in between. The payout must still happen once, so the
  // balance below rises by 500 and not by 1000.
  reward->closeButton->onClick().Invoke();
  reward->collectButton->onClick().Invoke();
  Seconds(4);
  EXPECT_EQ(UserItems::GetCredits() - coins, 500);
  EXPECT_EQ(UserItems::GetHints() - hints, 5);
  EXPECT_FALSE(MemberReward::IsRewardDue());

  member->subscribed = false;
  // Two full days bring a new calendar date from any starting hour, so the missing subscription is
  // the only thing left that can refuse the reward.
  DeviceClock::Advance(48LL * 3600 * 1000);
  EXPECT_FALSE(MemberReward::TryShowHomeReward()) << "no subscription, no reward";
}

TEST_F(DailyRewardsEntryTest, ASubscriptionPurchaseClosesTheOfferAndPaysTheBiggerRewardOncePerDay) {
  struct Case {
    const char* name;
    bool homeRewardTakenToday;
    std::string sku;
    bool closes;
    bool bigReward;
  };
  // Both rewards share one stored time. In the last row the home reward has used up the day, so
  // the purchase still closes the offer and runs its callback but pays nothing more.
  const Case cases[] = {
      {"another product", false, "coins_pack_1", false, false},
      {"membership, reward due", false, "vip_membership", true, true},
      {"membership after today's home reward", true, "vip_membership", true, false},
  };
  for (const Case& c : cases) {
    PrefsStore::DeleteKey(UserRecords::LAST_SUBSCRIPTION_REWARD_DIAMONDS_TIME);
    if (c.homeRewardTakenToday) {
      ASSERT_TRUE(MemberReward::TryShowHomeReward());
      Frames(2);
      ASSERT_TRUE(CollectReward());
    }
    int callbacks = 0;
    DialogManager::ShowDialog(
        DialogNames::VIPDialog,
        std::make_shared<VIPDialogContext>("1_2", [&callbacks] { ++callbacks; }),
        DialogShowMode::kStack);
    Frames(2);
    auto* vip = Top<VIPDialog>();
    ASSERT_NE(vip, nullptr) << c.name;
    // The button only asks the store, which the bridge records. The store's answer is delivered
    // separately by Purchase, so a row can answer with another product.
    vip->payButton->onClick().Invoke();
    ASSERT_FALSE(member->subscriptions.empty()) << c.name;
    EXPECT_EQ(member->subscriptions.back(), "vip_membership") << c.name;
    // Emptied so that the check in the next row sees that row's own request.
    member->subscriptions.clear();
    Purchase(c.sku);
    Seconds(1);
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::VIPDialog), !c.closes) << c.name;
    EXPECT_EQ(callbacks, c.closes ? 1 : 0) << c.name;
    auto* reward = Top<VIPDailyRewardDialog>();
    EXPECT_EQ(reward != nullptr, c.bigReward) << c.name;
    if (reward) {
      const int coins = UserItems::GetCredits(), hints = UserItems::GetHints();
      EXPECT_EQ(reward->coinText->text(), "1000 Coins") << c.name;
      ASSERT_TRUE(CollectReward());
      // Twice the home reward: 1000 coins and 10 hints instead of 500 and 5.
      EXPECT_EQ(UserItems::GetCredits() - coins, 1000) << c.name;
      EXPECT_EQ(UserItems::GetHints() - hints, 10) << c.name;
    }
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(DailyRewardsEntryTest, TheBoosterGiftIsGrantedExactlyOnceHoweverItsDialogGoes) {
  struct Case {
    const char* name;
    void (*remove)(GiftPropDialog&);
  };
  const Case cases[] = {
      {"continue", [](GiftPropDialog& d) { d.continueButton->onClick().Invoke(); }},
      {"continue twice",
       [](GiftPropDialog& d) {
         // The second call skips the button and goes straight to the handler, so the handler
         // itself has to ignore a repeat.
         d.continueButton->onClick().Invoke();
         d.OnContinueClick();
       }},
      {"back key", [](GiftPropDialog&) { DialogManager::ProcessEscapeRequest(); }},
      {"forced close",
       [](GiftPropDialog&) { DialogManager::ForceClose(DialogNames::GiftPropDialog); }},
      {"stack cleared", [](GiftPropDialog&) { DialogManager::Clear(); }},
      {"object destroyed", [](GiftPropDialog& d) { SceneObject::Destroy(d.gameObject()); }},
  };
  for (const Case& c : cases) {
    const int bombs = UserItems::GetBombs(), hints = UserItems::GetHints(),
              big = UserItems::GetBigHints();
    int callbacks = 0;
    DialogManager::ShowDialog(
        DialogNames::GiftPropDialog,
        std::make_shared<GiftPropDialogContext>(1, 2, 3, [&callbacks] { ++callbacks; }),
        DialogShowMode::kStack);
    Frames(2);
    auto* gift = Top<GiftPropDialog>();
    ASSERT_NE(gift, nullptr) << c.name;
    // The context's numbers stand for bombs, big hints and hints in that order, as the sums below
    // confirm; with all three present, the bomb count of 1 is the one shown.
    EXPECT_EQ(gift->count->text(), "x1") << c.name << ": the hammer shows first";
    EXPECT_TRUE(gift->bomb->gameObject()->activeSelf()) << c.name;
    EXPECT_FALSE(gift->hint->gameObject()->activeSelf()) << c.name;
    c.remove(*gift);
    // Some of these ways need time to close the dialog. The Clear that follows then sweeps away
    // what is left, and must not grant the gift a second time.
    Seconds(2);
    DialogManager::Clear();
    Frames(2);
    EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GiftPropDialog)) << c.name;
    EXPECT_EQ(UserItems::GetBombs() - bombs, 1) << c.name;
    EXPECT_EQ(UserItems::GetBigHints() - big, 2) << c.name;
    EXPECT_EQ(UserItems::GetHints() - hints, 3) << c.name;
    EXPECT_EQ(callbacks, 1) << c.name;
  }
}

TEST_F(DailyRewardsEntryTest, TheGiftShowsItsFirstKindWithItsMessage) {
  struct Case {
    int bombs, bigHints, hints;
    const char* count;
    const char* message;
  };
  // Hints come before big hints, although the context lists them the other way round: with 4 big
  // hints and 2 hints the dialog shows "x2" and the hint's message.
  const Case cases[] = {
      {0, 0, 2, "x2", "Get an answer letter"},
      {0, 4, 0, "x4", "Get 3 random answer letters at least"},
      {0, 4, 2, "x2", "Get an answer letter"},
  };
  for (const Case& c : cases) {
    DialogManager::ShowDialog(
        DialogNames::GiftPropDialog,
        std::make_shared<GiftPropDialogContext>(c.bombs, c.bigHints, c.hints, nullptr),
        DialogShowMode::kStack);
    Frames(2);
    auto* gift = Top<GiftPropDialog>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->count->text(), c.count);
    EXPECT_EQ(gift->messageText->text(), c.message);
    EXPECT_FALSE(gift->bomb->gameObject()->activeSelf());
    // Closing the gift here also covers a context without a callback, since each row passes
    // nullptr for it.
    gift->OnContinueClick();
    Seconds(1);
  }
}

}  // namespace
}  // namespace qv::test
