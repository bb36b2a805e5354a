// The constellation level's clock and its continue dialog. The clock, stepped on the fixed step,
// loses a star as the bar crosses two thirds and one third of each stage's limit and runs out at
// zero; found words and bought time add seconds (above the limit the bar stays full). The
// continue dialog, on its real template, sells 15 s for exactly 50 coins or a video, sends a
// player short of coins to the shop, and takes a heart for giving up, quitting or closing out of
// time, but none for playing on from the pause; a rewarded video gives a heart back. Each
// opening takes one answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/economy_fixture.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/constellation/constellation_dialogs_level.h"
#include "events/constellation/constellation_energy.h"
#include "events/constellation/constellation_level_clock.h"
#include "platform/platform_receivers.h"
#include "platform/recording_java_interop.h"
#include "services/ads/ad_bridge.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

using Event = ConstellationLevelClock::Event;
constexpr float kStep = 0.02f;

struct Seen {
  Event event;
  int countDown;  // whole seconds left when it happened
};

// Runs the clock until it is out of time (or `seconds` pass) and lists what it crossed.
std::vector<Seen> RunOut(ConstellationLevelClock& clock, float seconds = 200) {
  std::vector<Seen> seen;
  for (float t = 0; t < seconds && clock.running(); t += kStep) {
    const Event e = clock.Step(kStep);
    if (e != Event::None && (seen.empty() || seen.back().event != e)) {
      seen.push_back({e, clock.countDown()});
    }
  }
  return seen;
}

TEST(ConstellationLevelClock, StarsGoAtTwoThirdsAndOneThirdOfEachStagesLimit) {
  struct Case {
    int limit;
    int firstAt, secondAt;  // seconds left as each star goes
  };
  // The three stages' limits.
  for (const Case& c : {Case{60, 40, 20}, Case{45, 30, 15}, Case{30, 20, 10}}) {
    ConstellationLevelClock clock;
    clock.Reset(c.limit);
    clock.Start();
    const std::vector<Seen> seen = RunOut(clock);
    ASSERT_EQ(seen.size(), 3u) << c.limit;
    EXPECT_EQ(seen[0].event, Event::LoseFirstStar) << c.limit;
    EXPECT_EQ(seen[0].countDown, c.firstAt) << c.limit;
    EXPECT_EQ(seen[1].event, Event::LoseSecondStar) << c.limit;
    EXPECT_EQ(seen[1].countDown, c.secondAt) << c.limit;
    EXPECT_EQ(seen[2].event, Event::OutOfTime) << c.limit;
    EXPECT_EQ(seen[2].countDown, 0) << c.limit;
    EXPECT_FALSE(clock.running()) << "out of time stops the clock";
  }
}

TEST(ConstellationLevelClock, AStoppedOrHeldClockLosesNothing) {
  ConstellationLevelClock clock;
  clock.Reset(60);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(clock.Step(kStep), Event::None) << "stopped (intro)";
  EXPECT_EQ(clock.countDown(), 60);
  clock.Start();
  clock.Hold(true);  // a dialog sent "pause_clock"
  for (int i = 0; i < 5000; ++i) clock.Step(kStep);
  EXPECT_EQ(clock.countDown(), 60);
  EXPECT_FLOAT_EQ(clock.fill(), 1);
  clock.Hold(false);
  for (int i = 0; i < 55; ++i) clock.Step(kStep);
  EXPECT_EQ(clock.countDown(), 59) << "one second after the hold ends";
}

TEST(ConstellationLevelClock, AddedSecondsMoveTheBarAndMayPassTheLimit) {
  // A five-letter word with 10 s left: 15 s left, the bar jumps to about 16/60 and glides to 15/60.
  ConstellationLevelClock clock;
  clock.Reset(60);
  clock.Start();
  while (clock.countDown() > 10) clock.Step(kStep);
  clock.Step(kStep);
  clock.Extend(5);
  EXPECT_EQ(clock.countDown(), 15);
  EXPECT_GT(clock.fill(), 15.f / 60);
  EXPECT_LE(clock.fill(), 16.f / 60 + 1e-4f);
  for (int i = 0; i < 45; ++i) clock.Step(kStep);
  EXPECT_NEAR(clock.fill(), 15.f / 60, 0.002f);

  // 15 s bought with 55 of 60 left: 70 shown, the bar full until the count is back at 60.
  ConstellationLevelClock bought;
  bought.Reset(60);
  bought.Start();
  while (bought.countDown() > 55) bought.Step(kStep);
  bought.Extend(15);
  EXPECT_EQ(bought.countDown(), 70);
  while (bought.countDown() > 60) {
    bought.Step(kStep);
    EXPECT_FLOAT_EQ(bought.fill(), 1);
  }
  for (int i = 0; i < 60; ++i) bought.Step(kStep);
  EXPECT_LT(bought.fill(), 1) << "below the limit the bar runs down again";
}

TEST(ConstellationLevelClock, TimeAddedAfterAStarIsLostDoesNotBringItBack) {
  ConstellationLevelClock clock;
  clock.Reset(60);
  clock.Start();
  std::vector<Event> events;
  // Each crossing once (the bar sits in the mark's band for a few steps).
  const auto step = [&] {
    const Event e = clock.Step(kStep);
    if (e != Event::None && (events.empty() || events.back() != e)) events.push_back(e);
  };
  while (clock.countDown() > 35) step();
  ASSERT_EQ(events, std::vector<Event>{Event::LoseFirstStar});
  clock.Extend(15);  // 50 left: the bar is above two thirds again
  events.clear();
  while (clock.running()) step();
  // Crossing two thirds again asks for the first star again (already gone, so nothing happens);
  // the second and the end still come.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), Event::OutOfTime);
  EXPECT_NE(std::find(events.begin(), events.end(), Event::LoseSecondStar), events.end());
}

// --- the continue dialog ---

class LevelBridge : public StoreBridge {
 public:
  std::shared_ptr<RecordingJavaInterop> java = std::make_shared<RecordingJavaInterop>();
  JavaInterop* GetJavaInterop() override { return java.get(); }
  int Shows() const {
    int n = 0;
    for (const auto& call : java->calls()) n += call.method == "showAd";
    return n;
  }
};

class ContinueDialogTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    InstallTweenHooks();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    level_ = std::make_shared<LevelBridge>();
    bridge = level_;
    AppGlobals::PlatformAPI = level_;
    level_->java->SetAnswer(std::string(JavaClassName(platform_receivers::kAdJavaClass)),
                            "isAdLoadedWhenShow", JavaValue(true));
    SceneObject::Create(std::string(platform_receivers::kAdBridge))->AddComponent<AdBridge>();
    ConstellationEnergy::ResetInstance();
    ConstellationContinueDialog::RegisterTemplate();
    Frames(1);
  }
  void TearDown() override {
    DialogManager::Clear();
    ConstellationEnergy::ResetInstance();
    EconomyFixture::TearDown();
  }

  ConstellationContinueDialog* Open(bool pause) {
    ConstellationContinueDialog::ShowDialog([this] { ++cancels; }, [this] { ++added; },
                                            [this] { ++continues; }, pause);
    Frames(30);
    return dynamic_cast<ConstellationContinueDialog*>(DialogManager::GetTopDialog());
  }
  static void SetCoins(int coins) {
    UserItems::AddCredits(coins - UserItems::GetCredits(), false, true);
  }
  static void Tap(const Ref<Button>& b) {
    ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
    b->onClick().Invoke();
  }
  bool Open() const { return DialogManager::GetTopDialog() != nullptr; }
  int Hearts() const { return ConstellationEnergy::Instance().Hearts(); }

  std::shared_ptr<LevelBridge> level_;
  int cancels = 0, added = 0, continues = 0;
};

TEST_F(ContinueDialogTest, EveryWayOutOfTheDialogAndWhatItCosts) {
  struct Case {
    const char* what;
    bool pause;
    int coins;
    const char* answer;  // "refill", "giveup", "quit", "close", "back"
    int cancels, added, continues, heartsLost, coinsLeft;
    bool closes;
  };
  const Case cases[] = {
      {"out of time, exactly 50 coins", false, 50, "refill", 0, 1, 0, 0, 0, true},
      {"out of time, 49 coins: the shop, the dialog stays", false, 49, "refill", 0, 0, 0, 0, 49,
       false},
      {"out of time, give up", false, 100, "giveup", 1, 0, 0, 1, 100, true},
      {"out of time, the close cross gives up", false, 100, "close", 1, 0, 0, 1, 100, true},
      {"out of time, the back key gives up", false, 100, "back", 1, 0, 0, 1, 100, true},
      {"pause, quit", true, 100, "quit", 1, 0, 0, 1, 100, true},
      {"pause, the close cross plays on", true, 100, "close", 0, 0, 1, 0, 100, true},
      {"pause, the back key plays on", true, 100, "back", 0, 0, 1, 0, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cancels = added = continues = 0;
    ConstellationEnergy::Instance().RefillHearts();
    SetCoins(c.coins);
    ConstellationContinueDialog* d = Open(c.pause);
    ASSERT_TRUE(d);
    const std::string a = c.answer;
    if (a == "refill") Tap(d->refillButton);
    if (a == "giveup") Tap(d->cancleButton);
    if (a == "quit") Tap(d->quitButton);
    if (a == "close") Tap(d->closeButton);
    if (a == "back") DialogManager::ProcessEscapeRequest();
    // A second answer (a double tap, the back key during the close) changes nothing.
    if (a != "back" && c.closes) DialogManager::ProcessEscapeRequest();
    Frames(60);
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(continues, c.continues);
    EXPECT_EQ(Hearts(), ConstellationEnergy::MaxHeartCount - c.heartsLost);
    EXPECT_EQ(UserItems::GetCredits(), c.coinsLeft);
    const bool shopOpen = DialogManager::GetTopDialog() &&
                          DialogManager::GetTopDialog()->DialogName() == DialogNames::Shop;
    if (c.closes) {
      EXPECT_FALSE(DialogManager::GetTopDialog() && DialogManager::GetTopDialog()->DialogName() ==
                                                        DialogNames::ConstellationContinueDialog);
    } else {
      EXPECT_TRUE(shopOpen ||
                  (DialogManager::GetTopDialog() && DialogManager::GetTopDialog()->DialogName() ==
                                                        DialogNames::ConstellationContinueDialog));
    }
    DialogManager::Clear();
    Frames(5);
  }
}

TEST_F(ContinueDialogTest, TheTwoMomentsShowTheirOwnButtonsAndTheHillFlagHidesTheVideo) {
  ConstellationContinueDialog* pause = Open(true);
  ASSERT_TRUE(pause);
  EXPECT_EQ(pause->title->text(), "Are you sure?");
  EXPECT_TRUE(pause->pauseLayout->activeInHierarchy());
  EXPECT_FALSE(pause->refillButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(pause->adButton->gameObject()->activeInHierarchy());
  DialogManager::Clear();
  Frames(5);

  ConstellationContinueDialog* out = Open(false);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->title->text(), "OUT OF TIME!");
  EXPECT_FALSE(out->pauseLayout->activeInHierarchy());
  EXPECT_TRUE(out->adButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(out->adButton->IsInteractable()) << "the video is ready";
  EXPECT_FLOAT_EQ(RectTransform::Of(*out->normalPanel)->rect().height,
                  ConstellationContinueDialog::kOutOfTimeHeight);
  DialogManager::Clear();
  Frames(5);

  level_->hill = true;
  ConstellationContinueDialog* hill = Open(false);
  ASSERT_TRUE(hill);
  EXPECT_FALSE(hill->adButton->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(RectTransform::Of(*hill->normalPanel)->rect().height,
                  ConstellationContinueDialog::kHillHeight);
}

TEST_F(ContinueDialogTest, ARewardedVideoAddsTimeAndAHeartUpToFive) {
  struct Case {
    int heartsBefore;
    bool rewarded;
    int heartsAfter, added;
    bool stays;
  };
  for (const Case& c :
       {Case{5, true, 5, 1, false}, Case{3, true, 4, 1, false}, Case{3, false, 3, 0, true}}) {
    SCOPED_TRACE(c.heartsBefore);
    added = 0;
    ConstellationEnergy::Instance().RefillHearts();
    while (Hearts() > c.heartsBefore) ConstellationEnergy::Instance().ConsumeHeart();
    ConstellationContinueDialog* d = Open(false);
    ASSERT_TRUE(d);
    const int shows = level_->Shows();
    Tap(d->adButton);
    Tap(d->adButton);  // a second tap while the video plays
    EXPECT_EQ(level_->Shows(), shows + 1);
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    if (c.rewarded) bus.DispatchEvent(EventNames::CONSTELLATION_RELIVE_VIDEO_REWARDED);
    bus.DispatchEvent(EventNames::CONSTELLATION_RELIVE_VIDEO_CLOSED);
    Frames(60);
    EXPECT_EQ(Hearts(), c.heartsAfter);
    EXPECT_EQ(added, c.added);
    const DialogBase* top = DialogManager::GetTopDialog();
    EXPECT_EQ(top && top->DialogName() == DialogNames::ConstellationContinueDialog, c.stays);
    DialogManager::Clear();
    Frames(5);
  }
}

}  // namespace
}  // namespace qv::test
