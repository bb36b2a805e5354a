// The free-hint ad counter: its use and refill across restarts, the countdown it keeps, the cap,
// and the free-hint offer rules.
#include "services/ads/hint_ad_counter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "core/events/app_event_dispatcher.h"
#include "core/time/count_down_center.h"
#include "engine/scene/clock.h"
#include "game/splash_controller.h"
#include "services/ad_test_fixture.h"

namespace qv::test {
namespace {

using IntEvent = AppEvent<int>;
// Still below 2147483647, so it survives the cast to int used for the stored countdown start.
constexpr int64_t kStart = 1'780'000'000;  // server seconds at the start of each case

// Fixes the clock, adds the countdown component and listens to the counter's two events. Tests
// move time with Wait and imitate a new run with Restart, then compare the counter, the stored
// values and the recorded events.
class HintAdCounterTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    // The clock takes milliseconds while the counter reports seconds, hence the factor 1000 here
    // and in Wait.
    DeviceClock::SetFixed(kStart * 1000);
    SceneObject::Create("CountDownCenter")->AddComponent<CountDownCenter>();
    HintAdCounter::ResetForTests();
    for (const char* name :
         {HintAdCounter::kCountChangeEvent, HintAdCounter::kCountDownChangeEvent}) {
      // One handler body serves both events and picks the list by name: count changes go to
      // counts_, countdown ticks to ticks_.
      AppGlobals::EventDispatcher().AddEventListener(
          name, AppEventHandler<IntEvent>(
                    {this, typeid(void), {}}, [this, name](const std::shared_ptr<IntEvent>& e) {
                      (name == std::string(HintAdCounter::kCountChangeEvent) ? counts_ : ticks_)
                          .push_back(e->data());
                    }));
    }
  }
  void TearDown() override {
    // The listeners hold a pointer to this fixture, so they have to go before it does.
    AppGlobals::EventDispatcher().RemoveEventListener(HintAdCounter::kCountChangeEvent, nullptr);
    AppGlobals::EventDispatcher().RemoveEventListener(HintAdCounter::kCountDownChangeEvent,
                                                      nullptr);
    HintAdCounter::ResetForTests();
    DeviceClock::Set(nullptr);
    AdFixture::TearDown();
  }
  // A new run: the preferences are read back from disk and the counter is made again.
  static HintAdCounter& Restart() {
    // The order matters: the old counter is dropped, the preferences are read, and only then does
    // Instance make a counter from them.
    HintAdCounter::ResetForTests();
    PlayerPrefs::Load();
    return HintAdCounter::Instance();
  }
  // The whole wait passes in a single frame, so Wait(1799) gives one large step and not 1799
  // ticks.
  static void Wait(int64_t seconds) {
    DeviceClock::Advance(seconds * 1000);
    Engine::Get().Step(0.02f);
  }

  std::vector<int> counts_;
  std::vector<int> ticks_;
};

// Using the only hint records the time and starts a countdown of 1800 seconds. One second later
// the tick reports 1799. After the other 1799 seconds it reports 0, the count is back at 1 and the
// start time is cleared to 0.
TEST_F(HintAdCounterTest, NewPlayerUsesTheirOneAdHintAndTheRefillCountsDown) {
  HintAdCounter& c = HintAdCounter::Instance();
  EXPECT_EQ(c.AdCount(), 1);
  EXPECT_EQ(c.ConsumeAdCount(), 0);
  EXPECT_EQ(counts_, std::vector<int>{0});
  EXPECT_EQ(c.StartHintAdCountDownTime(), kStart);
  EXPECT_EQ(c.GetHintADCountingTimeLeft(), 1800);
  EXPECT_EQ(PlayerPrefs::GetInt(HintAdCounter::kAdCountKey, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(HintAdCounter::kCountDownTimeKey, -1), static_cast<int>(kStart));

  Wait(1);
  EXPECT_EQ(ticks_, std::vector<int>{1799});
  EXPECT_EQ(c.GetHintADCountingTimeLeft(), 1799);

  // The countdown running out brings the hint back.
  Wait(1799);
  EXPECT_EQ(c.AdCount(), 1);
  EXPECT_EQ(c.StartHintAdCountDownTime(), 0);
  EXPECT_EQ(counts_, (std::vector<int>{0, 1}));
  EXPECT_EQ(ticks_.back(), 0);
  Restart();
  EXPECT_EQ(HintAdCounter::Instance().AdCount(), 1);
}

// The counter refills from the stored start time, even if the game was closed. After 10 minutes
// 600 of the 1800 seconds are gone and 1200 remain; at exactly 30 minutes the hint is back. A
// whole day still gives one hint, not one per half hour.
TEST_F(HintAdCounterTest, RestartRefillsByTheTimeSinceTheCountFell) {
  struct Case {
    int minutesLater;
    int count;
    int64_t left;  // seconds of countdown still to run, 0 for none
  } cases[] = {{10, 0, 1200}, {29, 0, 60}, {30, 1, 0}, {45, 1, 0}, {24 * 60, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutesLater);
    DeviceClock::SetFixed(kStart * 1000);
    // Each case begins as a new player with one hint to use.
    PlayerPrefs::DeleteAll();
    HintAdCounter& before = Restart();
    before.ConsumeAdCount();

    DeviceClock::SetFixed((kStart + c.minutesLater * 60) * 1000);
    HintAdCounter& after = Restart();
    EXPECT_EQ(after.AdCount(), c.count);
    if (c.left > 0) {
      EXPECT_EQ(after.GetHintADCountingTimeLeft(), c.left);
      ticks_.clear();
      Wait(1);
      // The countdown resumes from what was left: 1200 gives a first tick of 1199.
      EXPECT_EQ(ticks_, std::vector<int>{static_cast<int>(c.left - 1)});
    } else {
      EXPECT_EQ(after.StartHintAdCountDownTime(), 0);
      ticks_.clear();
      Wait(1);
      EXPECT_TRUE(ticks_.empty());
      EXPECT_EQ(PlayerPrefs::GetInt(HintAdCounter::kAdCountKey, -1), 1);
    }
  }
}

// A minute after the hint was used, a second attempt must not move the start time, or repeated
// tries would keep pushing the refill away. No count event is sent either.
TEST_F(HintAdCounterTest, ConsumeAtZeroChangesNothing) {
  HintAdCounter& c = HintAdCounter::Instance();
  c.ConsumeAdCount();
  counts_.clear();
  DeviceClock::Advance(60'000);
  EXPECT_EQ(c.ConsumeAdCount(), 0);
  EXPECT_EQ(c.AdCount(), 0);
  EXPECT_EQ(c.StartHintAdCountDownTime(), kStart);
  EXPECT_TRUE(counts_.empty());
}

// The sum is cut at five: 4+3 gives 5, and so does 0+9. Adding to an empty counter also clears the
// running countdown, in memory and in the preferences.
TEST_F(HintAdCounterTest, AddAdCountCapsAtFiveAndEndsTheRefill) {
  struct Case {
    int from;
    int add;
    int count;
  } cases[] = {{4, 3, 5}, {1, 2, 3}, {0, 1, 1}, {0, 9, 5}, {5, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "+" + std::to_string(c.add));
    HintAdCounter& counter = Restart();
    counter.SetAdCount(c.from);
    counter.AddAdCount(c.add);
    EXPECT_EQ(counter.AdCount(), c.count);
    EXPECT_EQ(counter.StartHintAdCountDownTime(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(HintAdCounter::kAdCountKey, -1), c.count);
    EXPECT_EQ(PlayerPrefs::GetInt(HintAdCounter::kCountDownTimeKey, -1), 0);
  }
}

// Kind 1 draws 0, 2 or 3 and never 1. The fifty draws check only that nothing else turns up, not
// that each value does.
TEST_F(HintAdCounterTest, RandomAddHintOnlyForKindOne) {
  for (int kind : {0, 2, 3}) EXPECT_EQ(HintAdCounter::GetRandomAddHint(kind), 0);
  for (int i = 0; i < 50; ++i) {
    const int n = HintAdCounter::GetRandomAddHint(1);
    EXPECT_TRUE(n == 0 || n == 2 || n == 3) << n;
  }
}

// Both conditions must hold: level 20 or higher and at least 20 hours since the install. Exactly
// 20.0 hours is enough, while level 19 is refused even after 48.
TEST_F(HintAdCounterTest, FreeHintOfferWithTheLimitNeedsLevelAndInstallAge) {
  platform_->hill = true;
  platform_->freeHintLimit = true;
  struct Case {
    int level;
    double hoursSinceInstall;
    bool offered;
  } cases[] = {{20, 19.5, false}, {20, 20.0, true}, {19, 48.0, false}, {120, 20.01, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.hoursSinceInstall));
    // Turns the age into an install time: 19.5 hours is 70200 seconds before kStart.
    const auto installed = PrefsStore::DateTime(
        std::chrono::seconds(kStart - static_cast<int64_t>(c.hoursSinceInstall * 3600)));
    PrefsStore::SetDateTime(SplashController::kInstallDateKey, installed);
    EXPECT_EQ(FreeHintRules::ShouldShowFreeHint(c.level), c.offered);
  }
}

// Level 200 would pass easily with the limit on; with it off, the hill setting alone refuses the
// offer.
TEST_F(HintAdCounterTest, FreeHintOfferWithoutTheLimitIsNeverForTheHill) {
  platform_->hill = true;
  platform_->freeHintLimit = false;
  EXPECT_FALSE(FreeHintRules::ShouldShowFreeHint(200));
}

TEST_F(HintAdCounterTest, VideoCountsAddUpAndAreStored) {
  for (int i = 0; i < 3; ++i) FreeHintRules::RecordFreeHintAdVideoCnt();
  FreeHintRules::RecordVideoChestAdCnt();
  // Reads the counts back from disk, so counting in memory alone would not pass.
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt(FreeHintRules::kFreeHintVideoCountKey, 0), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(FreeHintRules::kVideoChestCountKey, 0), 1);
  EXPECT_FALSE(FreeHintRules::ShouldShowVideoChest());
}

}  // namespace
}  // namespace qv::test
