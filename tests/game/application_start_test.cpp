// Launch links, gift-code verification, purchase grants and the constellation launch check.
#include "game/application_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "engine/scene/clock.h"
#include "engine/scene/message_queue.h"
#include "engine/ui/text.h"
#include "guides/activity_scheduler.h"
#include "platform/platform_bridge.h"
#include "services/server/activity_detail.h"
#include "services/server/sync_data.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/dialog_frame.h"

namespace qv::test {
namespace {

// Drives one ApplicationStart through a fake platform bridge and checks what the player would see
// or own afterwards. Requests leave through the bridge, which records them; replies come back as
// queued messages a frame later, and purchases arrive as dispatched events. Outcomes are read from
// the gift-code event, the UserItems counts, the loading panel count and the current tip. The
// clock stands still at this moment, given in seconds, so activity times can be written as offsets
// from it. The constellation tests reuse the same setup and add the scheduler's collection slot.
constexpr int64_t kNow = 1'750'000'000;

class LaunchBridge : public PlatformBridge {
 public:
  std::optional<std::string> launchUrl;
  int actId = -1;
  bool acceptCodes = true;
  // Codes handed over, in order. A refused code is recorded too, so the size counts hand-overs and
  // not acceptances.
  std::vector<std::string> verified;
  std::vector<std::string> toasts;
  std::vector<std::vector<std::string>> realTime;

  std::optional<std::string> GetLaunchUrlString() override { return launchUrl; }
  int GetActIdFromDPL() override { return actId; }
  bool TryVerifyGiftCode(std::string_view code) override {
    // Empty codes are turned down before they are recorded, so `verified` holds only non-empty
    // strings.
    if (code.empty()) return false;
    verified.emplace_back(code);
    return acceptCodes;
  }
  void ShowToast(std::string_view text) override { toasts.emplace_back(text); }
  void ReportRealTimeEvent(std::string_view c, std::string_view a, std::string_view l) override {
    realTime.push_back({std::string(c), std::string(a), std::string(l)});
  }
};

class ApplicationStartTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The clock takes milliseconds, while kNow and the activity times below are in seconds.
    DeviceClock::SetFixed(kNow * 1000);
    // The item counts are reached through static calls and outlive a test, so they are read again
    // from the store here and once more at the end of TearDown.
    UserItems::ReloadFromStore();
    bridge_ = std::make_shared<LaunchBridge>();
    // The global and the fixture share the bridge. A test can reset the global to play "no
    // platform" and bridge_ still keeps the object alive.
    AppGlobals::PlatformAPI = bridge_;
    scenes_ = MakeScenesController();
    tips_ = TipController::Create();
    app_ = ApplicationStart::Create();
    // Keeps a copy of each result in order of arrival, so tests can check how many were sent as
    // well as what they held.
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::GIFT_CODE_COMPLETED,
        MakeTokenHandler<AppEvent<GiftCodeResult>>(
            this, [this](AppEvent<GiftCodeResult>& e) { results_.push_back(e.data()); }));
  }
  void TearDown() override {
    // Messages still waiting are dropped while the scene exists, so none is left over for the next
    // test.
    MessageQueue::Clear();
    SceneFixture::TearDown();
    DeviceClock::Set(nullptr);
    UserItems::ReloadFromStore();
  }

  // As the platform answers: a message to the "ApplicationStart" object, delivered next frame.
  void Verdict(const std::string& method, const std::string& text) {
    // The receiver and its method are found by name, so both strings must match the names
    // ApplicationStart answers to. The frame that follows delivers the message, and callers can
    // check the outcome as soon as this returns.
    MessageQueue::Post({"ApplicationStart", method, text});
    Frames(1);
  }
  // Gives an empty string both when there is no tip and when the tip has no Text. A test that must
  // tell "no new tip" from "empty tip" has to show a marker first.
  std::string TipText() const {
    SceneObject* tip = tips_->currentTip();
    Text* text = tip ? tip->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text() : "";
  }

  std::shared_ptr<LaunchBridge> bridge_;
  ScenesController* scenes_ = nullptr;
  TipController* tips_ = nullptr;
  ApplicationStart* app_ = nullptr;
  std::vector<GiftCodeResult> results_;
};

TEST_F(ApplicationStartTest, TheLaunchLinkIsHandledOncePerInstance) {
  bridge_->launchUrl = "quorvel://giftcode?code=ABC&code=DEF";
  app_->TryCheck();
  // Repeated code parameters are joined with a comma and handed over as one string, in one call.
  EXPECT_EQ(bridge_->verified, std::vector<std::string>{"ABC,DEF"});
  EXPECT_EQ(app_->OpenCommand, "giftcode");
  EXPECT_EQ(scenes_->LoadingPanelCount(), 1);
  // The bridge still returns the same link here, so it is the instance that remembers having
  // handled it.
  app_->TryCheck();
  EXPECT_EQ(bridge_->verified.size(), 1u) << "later home entries get nothing";
}

// The link's host becomes the command, and only "giftcode" with a non-empty code goes on to
// verification. With three slashes the host is empty, so there is no command even though
// "giftcode" stands in the path.
TEST_F(ApplicationStartTest, LinksThatVerifyNothing) {
  struct Case {
    const char* url;
    std::optional<std::string> command;
  } cases[] = {
      {"quorvel://home?code=ABC", "home"},
      {"quorvel://giftcode", "giftcode"},
      {"quorvel://giftcode?coupon=ABC", "giftcode"},
      {"quorvel://giftcode?code=", "giftcode"},  // an empty code is never handed over
      {"not a link", std::nullopt},
      {"quorvel:///giftcode?code=ABC", std::nullopt},
      {"quorvel://gift\x01code?code=ABC", std::nullopt},
  };
  for (const Case& c : cases) {
    // A leftover value shows that a bad link clears the command instead of leaving the previous
    // one in place. Calling HandleOpenURL directly has no once-only limit, so one instance can
    // serve all rows.
    app_->OpenCommand = "stale";
    app_->HandleOpenURL(c.url);
    EXPECT_EQ(app_->OpenCommand, c.command) << c.url;
  }
  EXPECT_TRUE(bridge_->verified.empty());
  EXPECT_EQ(scenes_->LoadingPanelCount(), 0);
  EXPECT_TRUE(LogHas("launch link")) << "bad links leave a log line";
}

TEST_F(ApplicationStartTest, HostCaseIsNormalisedBeforeTheExactComparison) {
  app_->HandleOpenURL("QUORVEL://GiftCode?code=x1");
  EXPECT_EQ(app_->OpenCommand, "giftcode");
  EXPECT_EQ(bridge_->verified, std::vector<std::string>{"x1"});
}

// A missing code counts as 0, so the third row is Ok, and its "7" is read as a number. A code that
// is not a number is treated like unreadable text. Any status but Ok reports 0 diamonds: code 201
// with 100 in its data yields 0.
TEST_F(ApplicationStartTest, VerdictsMapToResults) {
  struct Case {
    const char* reply;
    GiftCodeStatus status;
    const char* message;
    // The amount the result reports, which is not always what is granted: -5 is passed on to
    // listeners but leaves the credits alone.
    int diamond;
    bool tip;
  } cases[] = {
      {R"({"code":0,"data":{"params":{"diamond":100}}})", GiftCodeStatus::Ok, "", 100, false},
      {R"({"code":0})", GiftCodeStatus::Ok, "", 0, false},
      {R"({"data":{"params":{"diamond":"7"}}})", GiftCodeStatus::Ok, "", 7, false},
      {R"({"code":0,"data":{"params":{"diamond":-5}}})", GiftCodeStatus::Ok, "", -5, false},
      {R"({"code":101,"msg":"No such code"})", GiftCodeStatus::NoCode, "No such code", 0, true},
      {R"({"code":201,"msg":"Bad"})", GiftCodeStatus::Invalid, "Bad", 0, true},
      {R"({"code":301,"msg":"Used"})", GiftCodeStatus::Failed, "Used", 0, true},
      {R"({"code":302,"msg":"Late"})", GiftCodeStatus::Expired, "Late", 0, true},
      {R"({"code":303,"msg":"Not yours"})", GiftCodeStatus::Invalid, "Not yours", 0, true},
      {R"({"code":999,"msg":"?"})", GiftCodeStatus::Unknown, "?", 0, true},
      {R"({"code":201,"data":{"params":{"diamond":100}}})", GiftCodeStatus::Invalid, "", 0, false},
      {"garbage", GiftCodeStatus::Unknown, "Unknown error.", 0, true},
      {"[1,2]", GiftCodeStatus::Unknown, "Unknown error.", 0, true},
      {R"({"code":"zero","data":{"params":{"diamond":100}}})", GiftCodeStatus::Unknown,
       "Unknown error.", 0, true},
  };
  for (const Case& c : cases) {
    const int credits = UserItems::GetCredits();
    // A marker tip: if "-" is still there after the reply, no tip was shown. That is expected for
    // Ok replies and for a failure without a message.
    tips_->ShowTip("-");
    results_.clear();
    // Each row needs its own request, because this raises the loading panel that the reply must
    // take down again.
    ASSERT_TRUE(app_->TryVerifyGiftCode("CODE"));
    Verdict("OnGiftCodeVerificationCallback", c.reply);
    ASSERT_EQ(results_.size(), 1u) << c.reply;
    EXPECT_EQ(results_[0].status, c.status) << c.reply;
    EXPECT_EQ(results_[0].message, c.message) << c.reply;
    EXPECT_EQ(results_[0].diamond, c.diamond) << c.reply;
    EXPECT_EQ(TipText(), c.tip ? c.message : "-") << c.reply;
    // Only a positive amount on an Ok reply adds credits. For -5 the sum is credits + max(0, -5),
    // which is the old balance.
    EXPECT_EQ(UserItems::GetCredits(),
              credits + std::max(0, c.status == GiftCodeStatus::Ok ? c.diamond : 0))
        << c.reply;
    EXPECT_EQ(scenes_->LoadingPanelCount(), 0) << c.reply;
  }
}

TEST_F(ApplicationStartTest, AGrantClosesTheGiftCodeDialogAndIsStored) {
  // A plain dialog under the real name is enough, since the grant closes it by name.
  RegisterDialog<DialogBase>("GiftCodeDialog", DialogOptions::Modal("Gift code"));
  ASSERT_NE(DialogManager::ShowDialog("GiftCodeDialog"), nullptr);
  ASSERT_TRUE(app_->TryVerifyGiftCode("WELCOME"));
  Verdict("OnGiftCodeVerificationCallback", R"({"code":0,"data":{"params":{"diamond":100}}})");
  EXPECT_FALSE(DialogManager::IsDialogShowing("GiftCodeDialog"));
  // Read from the store and not from UserItems, to show the grant was written. The 160 is the 100
  // granted on top of a starting balance of 60.
  EXPECT_EQ(PrefsStore::GetInt("usr_credit_amount", 0), 160);

  // No credits: the dialog stays.
  ASSERT_NE(DialogManager::ShowDialog("GiftCodeDialog"), nullptr);
  ASSERT_TRUE(app_->TryVerifyGiftCode("EMPTY"));
  Verdict("OnGiftCodeVerificationCallback", R"({"code":0})");
  EXPECT_TRUE(DialogManager::IsDialogShowing("GiftCodeDialog"));
  EXPECT_EQ(results_.size(), 2u);
}

TEST_F(ApplicationStartTest, ATransportErrorReportsNetworkError) {
  ASSERT_TRUE(app_->TryVerifyGiftCode("CODE"));
  EXPECT_EQ(scenes_->LoadingPanelCount(), 1);
  // The transport's own text is not passed on; listeners get a fixed message. The status is the
  // same as for an unreadable reply, so only the message tells the two apart.
  Verdict("OnGiftCodeVerificationError", "timeout");
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].status, GiftCodeStatus::Unknown);
  EXPECT_EQ(results_[0].message, "Network Error.");
  EXPECT_EQ(scenes_->LoadingPanelCount(), 0);
}

TEST_F(ApplicationStartTest, AStrayVerdictDoesNotHideSomeoneElsesLoadingPanel) {
  // This panel was not raised by a verification. A reply with no request of its own must leave the
  // count at 1, or the other screen would lose its panel while still waiting.
  scenes_->ShowLoadingPanel(true);  // another screen's wait
  Verdict("OnGiftCodeVerificationError", "");
  Verdict("OnGiftCodeVerificationCallback", R"({"code":101,"msg":"x"})");
  EXPECT_EQ(scenes_->LoadingPanelCount(), 1);
  EXPECT_EQ(results_.size(), 2u) << "listeners still learn the outcome";
}

TEST_F(ApplicationStartTest, ARefusedHandOverShowsNoPanel) {
  bridge_->acceptCodes = false;
  EXPECT_FALSE(app_->TryVerifyGiftCode("CODE"));
  EXPECT_EQ(scenes_->LoadingPanelCount(), 0);
  // With no platform at all the call has to return false as well, without touching the missing
  // bridge.
  AppGlobals::PlatformAPI.reset();
  EXPECT_FALSE(app_->TryVerifyGiftCode("CODE"));
}

TEST_F(ApplicationStartTest, PurchasesGrantTheirGoods) {
  struct Case {
    const char* sku;
    int credits, hints, bigHints, bombs;
    // Kept apart from `credits` because some goods state an amount that this grant does not pay:
    // the piggy bank and gold elephant rows carry 900 credits and add 0, while their hints, big
    // hints and bombs are still given.
    int creditsGranted;
  } cases[] = {
      {"coins_small", 500, 2, 1, 3, 500},  {"piggy_bank", 900, 1, 0, 0, 0},
      {"piggy_bank_new", 900, 0, 2, 0, 0}, {"gold_elephant", 900, 0, 0, 1, 0},
      {"hints_only", 0, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The counts build up from row to row, so each row compares against the values just before its
    // own purchase.
    const int credits = UserItems::GetCredits(), hints = UserItems::GetHints(),
              big = UserItems::GetBigHints(), bombs = UserItems::GetBombs();
    ShopItem item(c.sku, 4.99, c.credits, c.hints, 0, 0, "");
    item.BigHints = c.bigHints;
    item.Bombs = c.bombs;
    bridge_->realTime.clear();
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_SUCCEED, item,
                                                    std::string());
    Seconds(3);  // the coins fly in first
    EXPECT_EQ(UserItems::GetCredits(), credits + c.creditsGranted) << c.sku;
    EXPECT_EQ(UserItems::GetHints(), hints + c.hints) << c.sku;
    EXPECT_EQ(UserItems::GetBigHints(), big + c.bigHints) << c.sku;
    EXPECT_EQ(UserItems::GetBombs(), bombs + c.bombs) << c.sku;
    const std::vector<std::string> success{"sku_click", "4.99", "success"};
    // Counts this one report and ignores others, so additional events do not fail the row, but a
    // doubled success does.
    EXPECT_EQ(std::count(bridge_->realTime.begin(), bridge_->realTime.end(), success), 1) << c.sku;
  }
  EXPECT_EQ(PrefsStore::GetInt("usr_hint_amount", 0), UserItems::GetHints()) << "saved";
}

TEST_F(ApplicationStartTest, OnlyTheLiveInstanceGrantsAndADestroyedOneStopsListening) {
  // Now two instances exist when the purchase arrives. If both granted, the balance would rise by
  // 200 and not 100.
  ApplicationStart* second = ApplicationStart::Create();
  ShopItem item("coins", 1.99, 100, 0, 0, 0, "");
  const int credits = UserItems::GetCredits();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_SUCCEED, item, std::string());
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), credits + 100) << "granted once";
  SceneObject::DestroyImmediate(second->gameObject());
  SceneObject::DestroyImmediate(app_->gameObject());
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_SUCCEED, item, std::string());
  // Waits as long as for a real grant, because credits arrive with a delay and an immediate check
  // would miss a late one.
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), credits + 100);
}

TEST_F(ApplicationStartTest, AFailedPurchaseToastsItsText) {
  ShopItem item("coins", 0.99, 100, 0, 0, 0, "");
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_FAILED, item,
                                                  std::string("Payment cancelled"));
  // An empty text gives no toast, yet the failure is still reported: two events, one toast, two
  // reports.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_FAILED, item, std::string());
  EXPECT_EQ(bridge_->toasts, std::vector<std::string>{"Payment cancelled"});
  EXPECT_EQ(bridge_->realTime,
            (std::vector<std::vector<std::string>>{{"sku_click", "0.99", "failure"},
                                                   {"sku_click", "0.99", "failure"}}));
}

class ConstellationLaunchTest : public ApplicationStartTest {
 protected:
  void SetUp() override {
    ApplicationStartTest::SetUp();
    // Makes the fake launch name the constellation; the base fixture leaves the id at -1.
    bridge_->actId = ApplicationStart::kConstellationActId;
    // The scheduler is static, so its slot is emptied before and after each test.
    ActivityScheduler::ResetConfig();
  }
  void TearDown() override {
    ActivityScheduler::ResetConfig();
    ApplicationStartTest::TearDown();
  }
  // The collection slot of the activity scheduler, where a launch puts the constellation.
  static std::shared_ptr<ActivityDetail> Slot() {
    return ActivityScheduler::PeekCurrentActivity(ActivityScheduler::ActivityKind::Collection);
  }
  static void PutInSlot(std::shared_ptr<ActivityDetail> activity) {
    // No seconds: the activity keeps its own times.
    ActivityScheduler::SetCurrentActivity(ActivityScheduler::ActivityKind::Collection,
                                          std::move(activity), -1);
  }
  static std::shared_ptr<ActivityDetail> Activity(const char* name, int64_t start, int64_t end) {
    auto a = std::make_shared<ActivityDetail>();
    a->name = name;
    a->startTime = start;
    a->endTime = end;
    return a;
  }
};

TEST_F(ConstellationLaunchTest, AnEmptySlotGetsTheConstellationOnce) {
  ASSERT_EQ(Slot(), nullptr);
  EXPECT_TRUE(app_->CheckActFromDPL());
  const std::shared_ptr<ActivityDetail> started = Slot();
  ASSERT_NE(started, nullptr);
  const ActivityDetail& a = *started;
  // 172800 seconds is 48 hours, so the event runs for two days.
  EXPECT_EQ(a.endTime - a.startTime, 172800);
  EXPECT_TRUE(a.IsOnGoing());
  EXPECT_EQ(a.name, "constellation");
  EXPECT_EQ(a.topic, "Zodiac1");
  ASSERT_EQ(a.targets.size(), 3u);
  const int expected[3][3] = {{1, 20, 50}, {2, 30, 100}, {3, 50, 200}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.targets[i].target, expected[i][0]);
    EXPECT_EQ(a.targets[i].coin, expected[i][1]);
    EXPECT_EQ(a.targets[i].star, expected[i][2]);
  }
  // The constellation is running now, and a new instance would answer true for that, as the first
  // row of the next test shows. The false comes from this instance having already checked.
  EXPECT_FALSE(app_->CheckActFromDPL()) << "once per instance";
  EXPECT_EQ(Slot(), started);
}

// The name is compared without regard to case, so a running "Constellation" is kept and answers
// true. Another activity is replaced once its end has passed or it was finished by click, even
// with 10 seconds left. While it is still running it stays and the answer is false.
TEST_F(ConstellationLaunchTest, WhatIsAlreadyInTheSlot) {
  struct Case {
    const char* name;
    int64_t start, end;
    bool clicked;
    bool result;
    bool retired, started;
  } cases[] = {
      {"Constellation", kNow - 10, kNow + 10, false, true, false, false},  // already running
      {"constellation", kNow - 20, kNow - 10, false, true, true, true},    // ended: replaced
      {"wheel event", kNow - 20, kNow - 10, false, true, true, true},      // ended: replaced
      {"wheel event", kNow - 10, kNow + 10, true, true, true, true},       // finished by click
      {"wheel event", kNow - 10, kNow + 10, false, false, false, false},   // running: kept
  };
  for (const Case& c : cases) {
    const std::shared_ptr<ActivityDetail> current = Activity(c.name, c.start, c.end);
    current->clickedFinish = c.clicked;
    PutInSlot(current);
    // The check works once per instance, so every row needs a new one.
    ApplicationStart* app = ApplicationStart::Create();
    EXPECT_EQ(app->CheckActFromDPL(), c.result) << c.name;
    // Retiring sets both flags. In the clicked row clickedFinish is already true, so there
    // donePopup is the one that shows the change. `current` keeps the old activity alive after it
    // leaves the slot.
    EXPECT_EQ(current->donePopup && current->clickedFinish, c.retired) << c.name;
    const std::shared_ptr<ActivityDetail> now = Slot();
    ASSERT_NE(now, nullptr) << c.name;
    EXPECT_EQ(now != current, c.started) << c.name;
    if (c.started) {
      EXPECT_EQ(now->name, "constellation") << c.name;
      EXPECT_TRUE(now->IsOnGoing()) << c.name;
    }
    SceneObject::DestroyImmediate(app->gameObject());
  }
}

TEST_F(ConstellationLaunchTest, OtherLaunchesAndNoPlatformStartNothing) {
  bridge_->actId = 3;
  EXPECT_FALSE(app_->CheckActFromDPL());
  // A fresh instance, so that the false below comes from the absent platform and not from the
  // check app_ has already made.
  ApplicationStart* app = ApplicationStart::Create();
  AppGlobals::PlatformAPI.reset();
  EXPECT_FALSE(app->CheckActFromDPL());
  EXPECT_EQ(Slot(), nullptr);
}

}  // namespace
}  // namespace qv::test
