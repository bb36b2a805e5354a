// The free-coins button of the game page and its two dialogs on their real templates: the first
// tap pays without a video, the toggle switches the dialog off, the reward below level 30 doubles
// for a player short of coins, the limit mode counts down, and the coin flight counts or shakes.
#include "economy/free_coins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "economy/ports.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "platform/platform_receivers.h"
#include "platform/recording_java_interop.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/hint_ad_counter.h"
#include "services/ads/video_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// Adds the two things a video needs: a JSON test config that turns the limit mode on, and a
// recording Java side whose answers a test sets and whose calls it can count.
class VideoBridge : public StoreBridge {
 public:
  bool freeHintLimit = false;
  std::shared_ptr<RecordingJavaInterop> java = std::make_shared<RecordingJavaInterop>();
  std::string GetTestConfig() override { return freeHintLimit ? R"({"fhl_func":1})" : "{}"; }
  JavaInterop* GetJavaInterop() override { return java.get(); }
};

class FreeCoinsTest : public EconomyFixture {
 protected:
  // The new bridge replaces the one the base installed, while the inherited `bridge` still points
  // to the old one. Tests here therefore set their flags and read calls through `video`; a change
  // to `bridge` would have no effect on the game.
  void SetUp() override {
    EconomyFixture::SetUp();
    video = std::make_shared<VideoBridge>();
    AppGlobals::PlatformAPI = video;
    HintAdCounter::ResetForTests();
    AddCreditsAction::RegisterTemplate();
    FreeCoinsDialog::RegisterTemplate();
    FreeCoinsSuccessDialog::RegisterTemplate();
    SceneObject::Create(std::string(platform_receivers::kAdBridge))->AddComponent<AdBridge>();
    SceneObject* master = SceneObject::Create("GameMaster");
    master->AddComponent<VideoController>();
    // Sent after the controller has been attached, since a component added later would miss the
    // start message.
    BroadcastMessage(master, "OnStart");
  }
  // The counter is a shared instance that outlives a test, so it is reset on both sides: before,
  // against what earlier tests left, and after, for those that follow.
  void TearDown() override {
    HintAdCounter::ResetForTests();
    EconomyFixture::TearDown();
  }
  FreeHintButton* MakeButton() {
    FreeHintButton* b = FreeHintButton::Build(UiKit::CanvasRoot("Game"));
    Frames(2);
    return b;
  }
  // The answer is tied to the Java class and method name, so it holds for later queries until it
  // is set again.
  void SetVideoReady(bool ready) {
    video->java->SetAnswer(JavaClassName(platform_receivers::kAdJavaClass), "isAdLoadedWhenShow",
                           JavaValue(ready));
  }
  // Counts over the whole test, because the recorded calls are not cleared between the rounds of a
  // loop.
  int ShowAdCalls() const {
    int n = 0;
    for (const auto& call : video->java->calls()) n += call.method == "showAd";
    return n;
  }
  static FreeCoinsDialog* Dialog() {
    return dynamic_cast<FreeCoinsDialog*>(DialogManager::GetTopDialog());
  }
  // AddCredits takes a difference, so the current balance is subtracted first: from 150 to 100 it
  // adds -50.
  static void SetCredits(int amount) {
    UserItems::AddCredits(amount - UserItems::GetCredits(), false, true);
  }
  // Plays the controller's part by sending its events directly, with no ad shown. The reward goes
  // out before the close, and a video left early sends the close alone.
  static void VideoEnds(bool rewarded) {
    auto& events = AppGlobals::EventDispatcher();
    if (rewarded)
      events.DispatchEventWith(EventNames::FREECOINS_VIDEO_REWARDED, VideoPosition::FreeCoins);
    events.DispatchEventWith(EventNames::FREECOINS_VIDEO_CLOSED, VideoPosition::FreeCoins);
  }

  std::shared_ptr<VideoBridge> video;
  // Level 5 lies below the limit of 30 for the doubled reward. Both ports read this field when
  // they are called, so a change during a test takes effect at once. They are declared after it
  // and so are destroyed before it.
  int level = 5;
  ScopedPort<int()> maxLevelPort_{economy::ports().maxAvailableLevel, [this] { return level; }};
  ScopedPort<int()> levelPort_{economy::ports().currentLevel, [this] { return level; }};
};

TEST_F(FreeCoinsTest, TheFirstTapPaysFiftyWithoutAVideoByClaimOrClose) {
  for (const bool claim : {true, false}) {
    SCOPED_TRACE(claim);
    // Wiping the store makes the second round a first tap again; without it the dialog would ask
    // for a video.
    PrefsStore::DeleteAll();
    SetCredits(100);
    FreeHintButton* button = MakeButton();
    button->OnClicked();
    Frames(2);
    FreeCoinsDialog* d = Dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->buttonText->text(), "Claim");
    EXPECT_EQ(d->coinsText->text(), "+ 50");
    // The round decides which button is pressed first, then both are pressed again before a frame
    // passes. Only the first press may pay: 100 + 50 = 150, not 200 or 250.
    Button* first = claim ? d->watchButton.get() : d->closeButton.get();
    first->onClick().Invoke();
    d->watchButton->onClick().Invoke();
    d->closeButton->onClick().Invoke();
    Seconds(4);
    EXPECT_EQ(UserItems::GetCredits(), 150);
    EXPECT_EQ(ShowAdCalls(), 0);
    EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::FreeCoinsDialog));
    // The second showing asks for a video.
    button->OnClicked();
    Frames(2);
    ASSERT_NE(Dialog(), nullptr);
    // The free payment is used up even when the player left by the close button, which the second
    // round checks.
    EXPECT_EQ(Dialog()->buttonText->text(), "Watch");
    // Both objects go before the next round, so that it does not meet this round's dialog or
    // button.
    SceneObject::Destroy(Dialog()->gameObject());
    SceneObject::Destroy(button->gameObject());
    Frames(2);
  }
}

TEST_F(FreeCoinsTest, WithTheToggleTickedTheNextTapPlaysTheVideo) {
  FreeHintButton* button = MakeButton();
  button->OnClicked();
  Frames(2);
  ASSERT_NE(Dialog(), nullptr);
  // The toggle is ticked before the claim, and the choice must be in the store once the dialog has
  // gone.
  Dialog()->toggle->SetIsOn(true);
  Dialog()->watchButton->onClick().Invoke();
  Seconds(4);
  // The default passed here is true, so a key that was never written would fail the check.
  EXPECT_FALSE(PrefsStore::GetBool(FreeCoinsKeys::kDialogOn, true));

  // With the ad reported as loaded, a tap goes straight to showAd, and the dialog does not come up
  // in between.
  SetVideoReady(true);
  button->OnClicked();
  Frames(2);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::FreeCoinsDialog));
  EXPECT_EQ(ShowAdCalls(), 1);
}

TEST_F(FreeCoinsTest, BelowLevelThirtyAPlayerShortOfCoinsGetsTheDoubledReward) {
  // At level 5 the base reward is 25. With 150 coins the player counts as short and gets 50, with
  // the badge shown; with 250 there is no badge and the reward stays at 25.
  struct Case {
    int coins;
    bool badge;
    int paid;
  } cases[] = {{150, true, 50}, {250, false, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    PrefsStore::SetBool(FreeCoinsKeys::kDialogOn, false);
    SetCredits(c.coins);
    FreeHintButton* button = MakeButton();
    // Called again by hand so that the badge reflects the balance set above.
    button->ShowFreeCoinsBtn();
    EXPECT_EQ(button->doubleRewardMark->gameObject()->activeSelf(), c.badge);
    VideoEnds(true);
    Frames(2);
    auto* success = dynamic_cast<FreeCoinsSuccessDialog*>(DialogManager::GetTopDialog());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->coinsText->text(), "+" + std::to_string(c.paid));
    // Collect and close are pressed in the same frame, yet the reward is paid once: 150 + 50 = 200
    // and 250 + 25 = 275.
    success->collectButton->onClick().Invoke();
    success->closeButton->onClick().Invoke();
    Seconds(4);
    EXPECT_EQ(UserItems::GetCredits(), c.coins + c.paid);
    SceneObject::Destroy(button->gameObject());
    Frames(2);
  }
}

TEST_F(FreeCoinsTest, AVideoClosedWithoutRewardPaysNothing) {
  PrefsStore::SetBool(FreeCoinsKeys::kDialogOn, false);
  SetCredits(100);
  // The button is built although its pointer is not kept, so that the close event meets the same
  // scene as in the rewarded case.
  MakeButton();
  VideoEnds(false);
  Seconds(3);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::FreeCoinsSuccessDialog));
  EXPECT_EQ(UserItems::GetCredits(), 100);
}

TEST_F(FreeCoinsTest, TheLimitModeCountsDownToTheNextVideo) {
  // Both flags are set before the counter and the button are used, so these start in limit mode.
  video->hill = true;
  video->freeHintLimit = true;
  // The count is saved at zero and then one second passes, so the half-hour wait shows 00:29:59.
  // On the fixed clock the text cannot drift while frames run.
  HintAdCounter::Instance().SetAdCount(0);
  HintAdCounter::Instance().SaveCounter();
  AdvanceHours(1.0 / 3600);
  FreeHintButton* button = MakeButton();
  ASSERT_TRUE(button->isAdLimit);
  EXPECT_EQ(button->leftTimeText->text(), "00:29:59");
  EXPECT_TRUE(button->timeBg->activeSelf());
  EXPECT_FALSE(button->adCountBg->activeSelf());
  // No video left: the tap reminds instead of opening anything.
  PrefsStore::SetBool(FreeCoinsKeys::kDialogOn, false);
  // With the dialog switched off, a tap would normally go straight to the video, so this also
  // shows that no ad is requested.
  button->OnClicked();
  Frames(2);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_EQ(ShowAdCalls(), 0);
}

TEST_F(FreeCoinsTest, TheCoinFlightCountsUpOrShakesAFullCounter) {
  // The counter stops at 5. From 4 it rises to 5 even though 3 hints are added below, and from 5
  // it keeps its text and the coin shakes instead.
  struct Case {
    int origin;
    std::string shown;
    bool shakes;
  } cases[] = {{4, "5", false}, {5, "5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    FreeHintButton* button = MakeButton();
    // The number and its text are set together, as the flight starts from one and the player sees
    // the other.
    button->originAdCount = c.origin;
    button->adCountText->SetText(std::to_string(c.origin));
    int done = 0;
    button->AddFreeHint(3, 0, [&done] { ++done; });
    // This moment falls within the shake, where the coin is tilted. A change to the animation's
    // timing can move the swing through zero here, so the sample time has to follow it.
    Seconds(1.05);
    const float z = button->coinImage->transform().localEulerAngles().z;
    EXPECT_EQ(z != 0, c.shakes) << z;
    Seconds(2);
    EXPECT_EQ(button->adCountText->text(), c.shown);
    // The callback must run once in both cases, also when nothing was added to the full counter.
    EXPECT_EQ(done, 1);
    SceneObject::Destroy(button->gameObject());
    Frames(2);
  }
}

}  // namespace
}  // namespace qv::test
