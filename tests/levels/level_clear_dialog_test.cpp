// The level-clear dialog on its real template, opened as the game page opens it: the piggy bank
// on a first pass, the buttons' timing, the dictionary button, the back story's prelude on level
// 2, the video block's offer and the one pop-up that may follow.
#include "levels/level_clear_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "economy/bank_config.h"
#include "economy/economy_fixture.h"
#include "economy/pig_bank.h"
#include "economy/purchase_data.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_scenes.h"
#include "guides/activity_scheduler.h"
#include "levels/ports.h"
#include "platform/platform_receivers.h"
#include "platform/recording_java_interop.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/video_reward_policy.h"
#include "ui/dialogs/dialog_contexts.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"

namespace qv::test {
namespace {

// The store side with the Java ad class: every ad is ready when asked.
class ClearBridge : public StoreBridge {
 public:
  std::shared_ptr<RecordingJavaInterop> java = std::make_shared<RecordingJavaInterop>();
  // Handed out as it stands whenever the configuration is asked for, so a test replaces it before
  // it opens the dialog.
  std::string testConfig = "{}";
  JavaInterop* GetJavaInterop() override { return java.get(); }
  std::string GetTestConfig() override { return testConfig; }
  // Counts the recorded "showAd" calls. The recorder belongs to this bridge, so the count starts
  // at zero with every SetUp.
  int Shows() const {
    int n = 0;
    for (const auto& call : java->calls()) n += call.method == "showAd";
    return n;
  }
};

// Stands in for the dialogs of other parts, recording how they were opened.
template <class Context>
class Probe : public DialogBaseT<Context> {
 public:
  // One list per context type, so the prelude and discount probes do not mix. Being static it
  // outlasts the dialogs and the tests, which is why SetUp clears both.
  inline static std::vector<std::shared_ptr<Context>> opened;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override {
    // The base has to run first: it fills selfContext, the typed pointer recorded on the next
    // line.
    DialogBaseT<Context>::SetContext(context);
    opened.push_back(this->selfContext);
  }
};
using PreludeProbe = Probe<BackStoryPreludeContext>;
using DiscountProbe = Probe<IAPDiscountDialogContext>;

// Opens the real dialog through DialogManager on a bridge that records ad calls. Tests set up
// configuration, purchases and ports first, call Open, then move the clock; nexts_ and homes_ tell
// which way the dialog was left.
class LevelClearDialogTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    InstallTweenHooks();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    clear_ = std::make_shared<ClearBridge>();
    // Follows the base SetUp so that this bridge is the one that stays. The fixture's pointer and
    // the global one must name the same object, or settings made through clear_ would not reach
    // the code under test.
    bridge = clear_;
    AppGlobals::PlatformAPI = clear_;
    // The Java side answers that an ad is loaded; the video block and the interstitial cases both
    // count on it.
    clear_->java->SetAnswer(std::string(JavaClassName(platform_receivers::kAdJavaClass)),
                            "isAdLoadedWhenShow", JavaValue(true));
    VideoRewardPolicy::ResetRunState();
    PreludeProbe::opened.clear();
    nexts_ = homes_ = 0;
    DiscountProbe::opened.clear();
    RegisterGameScenes();
    // The bridge component sits on an object with the name the platform receivers use, and one
    // frame passes before any dialog opens.
    SceneObject::Create(std::string(platform_receivers::kAdBridge))->AddComponent<AdBridge>();
    Frames(1);
  }
  void TearDown() override {
    // Dialogs go first, while the managers and the bridge they may still use are alive.
    DialogManager::Clear();
    VideoRewardPolicy::ResetRunState();
    EconomyFixture::TearDown();
  }

  // The player has passed `passed` levels; `level` was just cleared.
  LevelClearDialog* Open(int level, bool firstPass, bool video = false, int passed = 0) {
    // A `passed` of 0 means that the cleared level is also the highest one. The value is stored
    // before the controller is renewed, because OnInit has to find it there.
    PrefsStore::SetInt(LevelController::kMaxPassedKey, passed > 0 ? passed : level);
    LevelController::ResetInstance();
    LevelController::Instance().OnInit();
    auto context =
        std::make_shared<LevelClearDialogContext>(firstPass, level, nullptr, 3, 0, video, 0);
    context->NextAction = [this] { ++nexts_; };
    context->GoHomeAction = [this] { ++homes_; };
    // Null when the dialog did not open or has another type, so every caller checks the result
    // before using it.
    auto* d = dynamic_cast<LevelClearDialog*>(DialogManager::ShowDialog(
        DialogNames::LevelClear, context, DialogShowMode::kReplaceCurrent));
    Frames(1);
    return d;
  }
  static bool NextShown(LevelClearDialog* d) {
    return d && d->nextButton && d->nextButton->gameObject()->activeInHierarchy();
  }
  // Taps Next once it is there and lets the dialog leave.
  void LeaveByNext(LevelClearDialog* d) {
    // The wait ends after 500 frames, so a button that never comes fails the test instead of
    // hanging it.
    for (int i = 0; i < 500 && !NextShown(d); ++i) Frames(1);
    // A fatal assertion here leaves only this helper; the calling test carries on with its own
    // checks.
    ASSERT_TRUE(NextShown(d));
    d->nextButton->onClick().Invoke();
    // Gives the dialog time to close and run the action that leads on.
    Seconds(1);
  }

  std::shared_ptr<ClearBridge> clear_;
  int nexts_ = 0, homes_ = 0;
};

TEST_F(LevelClearDialogTest, AFirstPassPaysTheBankOnceAndHoldsTheButtonsUntilItIsDone) {
  struct Case {
    const char* name;
    bool firstPass, payMode;
    // The two times exclude each other: a row that closes early taps Home at closeAt and has -1
    // for nextAt, which is then not read.
    float closeAt;  // < 0: stays open
    bool bankShown;
    int bankCoins;  // added to the bank
    float nextAt;
  };
  // With nextAt 6.45 the button must be missing at 6.40 s and present at 6.50 s; a replay has no
  // bank to wait for and gets there at 0.45 s.
  const Case cases[] = {
      {"first pass", true, false, -1, true, 5, 6.45f},
      {"first pass in pay mode", true, true, -1, true, 30, 6.45f},
      {"closed before the coins land", true, false, 0.3f, true, 5, -1},
      {"replay", false, false, -1, false, 0, 0.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    clear_->hill = c.payMode;
    // The purchase state is cached, so the cache is dropped for the pay mode just set on the
    // bridge to be seen when the dialog opens.
    PurchaseData::ResetCache();
    const int before = BankConfig::GetBankCoins();
    // For the replay the highest level is 30, so level 20 lies behind the player while the bank is
    // already open.
    LevelClearDialog* d = Open(20, c.firstPass, false, c.firstPass ? 20 : 30);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(BankConfig::ShouldShowBank()) << "the bank is open from level 20";
    EXPECT_EQ(d->pigBank->gameObject()->activeSelf(), c.bankShown);
    EXPECT_EQ(d->nextButtonText->text(), "Level 21") << "Next names the level it opens";
    if (c.closeAt >= 0) {
      Seconds(c.closeAt);
      d->homeButton->onClick().Invoke();
      Seconds(1);
      EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::LevelClear));
      EXPECT_EQ(homes_, 1);
    } else {
      Seconds(c.nextAt - 0.05f);
      EXPECT_FALSE(NextShown(d));
      Seconds(0.1f);
      EXPECT_TRUE(NextShown(d));
    }
    // Long enough for late coins to land, so the sum covers the early-closed dialog as well: it
    // must still add its 5, and nothing twice.
    Seconds(10);
    EXPECT_EQ(BankConfig::GetBankCoins() - before, c.bankCoins);
    TearDown();
  }
}

TEST_F(LevelClearDialogTest, TheDictionaryButtonShowsFromLevelFourAndAsksForTheDictionary) {
  struct Case {
    int level;
    bool shown;
  };
  for (const Case& c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.level);
    LevelClearDialog* d = Open(c.level, false, false, 10);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dictButton->gameObject()->activeSelf(), c.shown);
    int asked = 0;
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::CLICK_DICT,
        MakeTokenHandler<AppEventBase>(this, [&asked](AppEventBase&) { ++asked; }));
    // A hidden button is not tapped; for level 3 the check above is the whole test.
    if (c.shown) {
      d->dictButton->onClick().Invoke();
      EXPECT_EQ(asked, 1);
    }
    // The listener refers to the local counter, so it has to go before this pass of the loop ends.
    AppGlobals::EventDispatcher().RemoveAllListeners();
    DialogManager::Clear();
  }
}

TEST_F(LevelClearDialogTest, LevelTwoLeavesThroughTheBackStoryPreludeOnce) {
  struct Case {
    const char* name;
    bool preludeExists;
    // At most one, although level 2 is cleared twice: only the first clear may lead into the
    // prelude.
    int preludes;  // prelude openings over two clears of level 2
  };
  const Case cases[] = {{"prelude registered", true, 1}, {"no prelude dialog", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.preludeExists) {
      RegisterDialog<PreludeProbe>(DialogNames::BackStoryPrelude, DialogOptions::Bare());
    } else {
      // Start-up registers the real prelude; this one builds nothing.
      SceneManager::RegisterTemplate(DialogManager::TemplatePath(DialogNames::BackStoryPrelude),
                                     [](SceneObject*) -> SceneObject* { return nullptr; });
    }
    for (int clear = 0; clear < 2; ++clear) {
      // The first round is a first pass and the second a replay of the same level.
      LevelClearDialog* d = Open(2, clear == 0);
      ASSERT_NE(d, nullptr);
      LeaveByNext(d);
      if (clear == 0 && c.preludeExists) {
        ASSERT_EQ(PreludeProbe::opened.size(), 1u);
        EXPECT_EQ(nexts_, 0) << "the prelude leads on";
        PreludeProbe::opened[0]->NextAction();
        Frames(2);
      }
      // One step onward per clear, 1 and then 2, whether the way led through the prelude or
      // straight out of the dialog.
      EXPECT_EQ(nexts_, clear + 1);
      EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::LevelClear));
      DialogManager::Clear();
    }
    EXPECT_EQ(static_cast<int>(PreludeProbe::opened.size()), c.preludes);
    TearDown();
  }
}

TEST_F(LevelClearDialogTest, TheVideoBlockOffersTheRewardPolicysMultipleAndHalvesItOnTheHill) {
  // A jackpot rule of 13 coins times 3.08: 40 coins, shown as three times.
  clear_->testConfig =
      R"({"reward_config":{"31_100":[{"type":3,"period":5,"condition":500,"reward":13,)"
      R"("multiple":3.08,"levelInterval":[1,5]}]}})";
  LevelClearDialog* d = Open(40, false, true, 45);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isShowVideoContent);
  EXPECT_TRUE(d->adContent->activeSelf());
  EXPECT_TRUE(d->multipleBlock->activeSelf());
  EXPECT_FALSE(d->normalBlock->activeSelf());
  EXPECT_EQ(d->multipleText->text(), "Get 3X with video");
  EXPECT_EQ(d->multipleRewardCoinText->text(), "40");
  // Far beyond the 0.45 s at which Next appears on a replay without an offer, so its absence is no
  // matter of timing.
  Seconds(8);
  EXPECT_FALSE(NextShown(d)) << "the claim button leads on instead";
  DialogManager::Clear();

  // On the hill the level-finish video is never ready, so the block stays hidden; its amount
  // would be halved.
  VideoRewardPolicy::ResetRunState();
  clear_->hill = true;
  // Without this the purchase state cached for the first dialog would hide the switch to the hill.
  PurchaseData::ResetCache();
  d = Open(40, false, true, 45);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->isShowVideoContent);
  // Called directly because the hidden block gives no other way to see the amount: the 40 from
  // above becomes 20.
  d->SetupVideoReward();
  EXPECT_EQ(d->multipleRewardCoinText->text(), "20");
}

TEST_F(LevelClearDialogTest, AfterATitleLevelUpTheChestComesFirstAndTheVideoOfferAfterIt) {
  PrefsStore::SetInt(LevelController::kMaxPassedKey, 12);
  LevelController::ResetInstance();
  LevelController::Instance().OnInit();
  auto context = std::make_shared<LevelClearDialogContext>(true, 12, nullptr, 3, 0, true, 0);
  // Open cannot be used here: the level-up flag has to be in the context before the dialog is
  // shown.
  context->IsLevelUp = true;
  auto* d = dynamic_cast<LevelClearDialog*>(
      DialogManager::ShowDialog(DialogNames::LevelClear, context, DialogShowMode::kReplaceCurrent));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->isShowVideoContent);
  Frames(1);
  // The chest opens at 1.05 s; the offer grows in 1.2 s after it has gone.
  Seconds(2);
  // At about 2 s the offer is still hidden although isShowVideoContent is already true; the flag
  // tells that there is an offer, not that it is visible yet.
  EXPECT_FALSE(d->adContent->activeInHierarchy()) << "the chest's cards land where it stands";
  Seconds(1);
  EXPECT_TRUE(d->adContent->activeInHierarchy());
  // By 3 s the offer must have finished growing, not merely have appeared.
  EXPECT_NEAR(d->adContent->transform().localScale().x, 1.f, 1e-3);
  Seconds(2);
  EXPECT_NEAR(d->claimButton->transform().localScale().x, 1.f, 1e-3) << "the way on follows";
}

TEST_F(LevelClearDialogTest, APaidVideoGrantsItsCoinsAndLeadsOnAnUnpaidOneChangesNothing) {
  struct Case {
    const char* name;
    bool rewarded;
    int coins, nexts;
  };
  for (const Case& c : {Case{"rewarded", true, 30, 1}, Case{"closed early", false, 0, 0}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int before = UserItems::GetCredits();
    LevelClearDialog* d = Open(12, false, true, 20);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isShowVideoContent);
    Seconds(0.5f);
    d->videoButton->onClick().Invoke();
    // The tap is noted at once, before any word from the ad.
    EXPECT_TRUE(d->isClicked);
    // The test sends the ad's events itself. A watched video reports its reward and then its
    // closing, while one closed early reports only the closing, which must not pay.
    auto& events = AppGlobals::EventDispatcher();
    if (c.rewarded)
      events.DispatchEventWith(EventNames::LEVEL_FINISH_VIDEO_REWARDED, VideoPosition::LevelFinish);
    events.DispatchEventWith(EventNames::LEVEL_FINISH_VIDEO_CLOSED, VideoPosition::LevelFinish);
    Seconds(6);
    EXPECT_EQ(UserItems::GetCredits() - before, c.coins);
    EXPECT_EQ(nexts_, c.nexts);
    // Without a reward the dialog stays open so that the player can still choose; with one it has
    // closed and led on exactly once.
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::LevelClear), c.nexts == 0);
    TearDown();
  }
}

TEST_F(LevelClearDialogTest,
       AtMostOnePopUpFollowsAndAShownVideoBlocksTheInterstitialBelowLevelHundred) {
  struct Case {
    const char* name;
    int level;
    bool video, discountDue, activityDue;
    // The expected choice, then its effects: 1 is the discount, 2 the activity, 3 the interstitial
    // and 0 none. At level 70 both the discount and the activity are due, and the row expects 1
    // with no activity, so the discount goes first.
    int popup, interstitials, discounts, activities;
  };
  const Case cases[] = {
      {"video below 100", 42, true, false, false, 0, 0, 0, 0},
      {"video at 100", 100, true, false, false, 3, 1, 0, 0},
      {"no video", 42, false, false, false, 3, 1, 0, 0},
      {"discount due", 70, false, true, true, 1, 0, 1, 0},
      {"activity due", 42, false, false, true, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The offer opens one of its two layouts.
    for (const char* name : {"IAPDiscountDialog", "IAPDiscountDialog2"}) {
      RegisterDialog<DiscountProbe>(name, DialogOptions::Bare());
    }
    if (c.discountDue) {
      // A payer short of boosters, with the discount activity starting at this level.
      PrefsStore::SetBool(PurchaseData::kIsPurchasedKey, true);
      // Plenty of coins but no hints of either kind, so that being short of boosters is what makes
      // the offer due.
      UserItems::credit().SetAmount(1000);
      UserItems::hint().SetAmount(0);
      UserItems::bigHint().SetAmount(0);
      // The trigger level is taken from the row, so changing a row's level keeps its discount due.
      clear_->actConfig =
          "{\"control\":{\"discount2\":{\"trigger_levels\":[" + std::to_string(c.level) +
          "],\"activities\":[12],\"during_time\":3600,\"popup\":1,\"entry_pos\":[1,2,3]},"
          "\"rate\":{}},\"details\":[{\"id\":12,\"name\":\"discount\"}]}";
      // Drops the schedule already read, so that the text above is parsed when the dialog asks.
      ActivityScheduler::ResetConfig();
    }
    int activities = 0;
    ScopedPort activity(levels::ports().clearActivityPopup,
                        [&c, &activities](int) -> std::function<void()> {
                          // An empty function means that no activity is due. Otherwise the
                          // returned function opens the pop-up, and counting inside it separates
                          // an activity that was offered from one that was really shown.
                          if (!c.activityDue) return nullptr;
                          return [&activities] { ++activities; };
                        });
    LevelClearDialog* d = Open(c.level, false, c.video, c.level + 5);
    ASSERT_NE(d, nullptr);
    // The choice is made by the time the dialog is open; what it leads to is only checked after
    // the six seconds below.
    EXPECT_EQ(d->popupShown, c.popup);
    Seconds(6);
    EXPECT_EQ(clear_->Shows(), c.interstitials);
    EXPECT_EQ(static_cast<int>(DiscountProbe::opened.size()), c.discounts);
    if (c.discounts) {
      // The offer has to say where it was opened from, and these two fields carry that.
      EXPECT_EQ(DiscountProbe::opened[0]->Page, "finish_page");
      EXPECT_EQ(DiscountProbe::opened[0]->Scenes, EntryScene::Game);
    }
    EXPECT_EQ(activities, c.activities);
    TearDown();
  }
}

}  // namespace
}  // namespace qv::test
