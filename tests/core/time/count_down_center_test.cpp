// Named wall-clock countdowns: each whole second reported once, 0 once, then the entry goes.
#include "core/time/count_down_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

// Wall-clock time starts here and moves only through DeviceClock::Advance, so the tests do not
// depend on how fast they run.
constexpr int64_t kNowMillis = 1'700'000'000'000;

struct Screen : Component {
  std::vector<int> heard;
  void OnTick(int seconds) { heard.push_back(seconds); }
  // The 1000 offset lets one vector show which handler was called: 5 seconds left is recorded as 5
  // by OnTick and as 1005 here.
  void OnOtherTick(int seconds) { heard.push_back(1000 + seconds); }
};

class CountDownCenterTest : public ::testing::Test {
 protected:
  // The center and the screen sit on separate objects, so a test can destroy one and keep the
  // other.
  void SetUp() override {
    Engine::Reset();
    DeviceClock::SetFixed(kNowMillis);
    center_ = SceneObject::Create("center")->AddComponent<CountDownCenter>();
    screen_ = SceneObject::Create("screen")->AddComponent<Screen>();
  }
  void TearDown() override {
    Engine::Reset();
    DeviceClock::Set(nullptr);
  }
  // `frames` frames spread over `millis` of wall clock.
  static void Pass(int64_t millis, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Integer division drops the rest: 1000 ms over 7 frames moves the clock 7 * 142 = 994 ms.
      // Pass(0) moves it not at all and just gives the center a frame to report in.
      DeviceClock::Advance(millis / frames);
      Engine::Get().Step(0.016f);
    }
  }
  // Asks whether an entry exists by adding a probe listener, which fails for an unknown name, and
  // taking it off again. The comma operator makes the result true whatever the removal returns. A
  // listener is listed once, so if the screen already listens with OnOtherTick, the probe removes
  // that real registration too; call this after the last pass a test cares about.
  bool Running(const std::string& name) {
    return center_->AddCountDownAction(name, {screen_, &Screen::OnOtherTick}) &&
           (center_->RemoveCountDownAction(name, {screen_, &Screen::OnOtherTick}), true);
  }
  using Heard = std::vector<int>;

  CountDownCenter* center_ = nullptr;
  Screen* screen_ = nullptr;
};

TEST_F(CountDownCenterTest, EachWholeSecondOnceThenZeroOnceThenGone) {
  center_->StartCountDown(3, "wmtckt", {screen_, &Screen::OnTick});
  Pass(0);
  // At 994 ms a round, three rounds give 2982 ms, so 0 is reached in the first frame of the
  // fourth. The remaining frames show that nothing follows it.
  for (int second = 0; second < 5; ++second) Pass(1000, 7);  // several frames per second
  EXPECT_EQ(screen_->heard, (Heard{3, 2, 1, 0}));
  EXPECT_FALSE(Running("wmtckt"));
}

TEST_F(CountDownCenterTest, ZeroSecondsReportsZeroOnTheNextPassAndGoes) {
  center_->StartCountDown(0, "iap_discount_time", {screen_, &Screen::OnTick});
  // Starting does not call the listener, even when the time is already up; the report waits for a
  // pass.
  EXPECT_TRUE(screen_->heard.empty());
  Pass(0);
  EXPECT_EQ(screen_->heard, Heard{0});
  EXPECT_FALSE(Running("iap_discount_time"));
  Pass(1000);
  EXPECT_EQ(screen_->heard, Heard{0});
}

TEST_F(CountDownCenterTest, TwoPassesWithinOneSecondReportOnce) {
  center_->StartCountDown(10, "hadcntdn_key", {screen_, &Screen::OnTick});
  center_->ForceRefresh();
  DeviceClock::Advance(400);
  // The passes come at 0, 400 and 700 ms. With 9.6 s and 9.3 s left the value is still 10, so a
  // started second counts as whole.
  center_->ForceRefresh();
  Pass(300);
  EXPECT_EQ(screen_->heard, Heard{10});
}

TEST_F(CountDownCenterTest, ABigJumpReportsTheNewValueOnly) {
  center_->StartCountDown(10, "limit_time_pack", {screen_, &Screen::OnTick});
  Pass(0);
  // The values 9 to 4 that fell inside the jump are not caught up on.
  Pass(7000);
  EXPECT_EQ(screen_->heard, (Heard{10, 3}));
}

TEST_F(CountDownCenterTest, AClockGoingBackSilencesUntilBelowTheLastValue) {
  center_->StartCountDown(10, "pick_limit_cd", {screen_, &Screen::OnTick});
  Pass(0);
  Pass(5000);
  // This puts the clock 2 s after the start, with 8 s left. A value is reported only when it is
  // lower than the last one told, so 8, 7 and the second 5 stay silent and 4 is the next to be
  // heard.
  DeviceClock::Advance(-3000);
  Pass(0);
  Pass(1000);  // 7 left: still not below 5
  Pass(2000);  // 5 left: the same value again
  Pass(1000);  // 4 left
  EXPECT_EQ(screen_->heard, (Heard{10, 5, 4}));
}

TEST_F(CountDownCenterTest, StartingANameAgainReplacesTheEntryAndItsListeners) {
  // Had this listener survived the second start, values above 1000 would show up in the list.
  center_->StartCountDown(5, "iap_discount_cd", {screen_, &Screen::OnOtherTick});
  center_->StartCountDown(2, "iap_discount_cd", {screen_, &Screen::OnTick});
  Pass(0);
  // Goes 1 s past the end: the report is 0 rather than a negative number, and 1 is skipped.
  Pass(3000);
  EXPECT_EQ(screen_->heard, (Heard{2, 0}));
}

TEST_F(CountDownCenterTest, ListenersAreListedOnceAndRemovedByAFreshHandler) {
  // Adding to an unknown name returns false and creates nothing. A countdown may, on the other
  // hand, be started without a listener and get one later.
  EXPECT_FALSE(center_->AddCountDownAction("constellation_duration", {screen_, &Screen::OnTick}));
  center_->StartCountDown(5, "constellation_duration");
  EXPECT_TRUE(center_->AddCountDownAction("constellation_duration", {screen_, &Screen::OnTick}));
  // Adding the same target and method again still returns true, but the single 5 below shows that
  // it is not listed twice.
  EXPECT_TRUE(center_->AddCountDownAction("constellation_duration", {screen_, &Screen::OnTick}));
  Pass(0);
  EXPECT_EQ(screen_->heard, Heard{5});
  // Handlers are matched by target and method, so a newly built one finds the old entry. Removing
  // under an unknown name does nothing.
  center_->RemoveCountDownAction("constellation_duration", {screen_, &Screen::OnTick});
  center_->RemoveCountDownAction("no_such_countdown", {screen_, &Screen::OnTick});
  Pass(1000);
  EXPECT_EQ(screen_->heard, Heard{5});
  // Losing its last listener does not end a countdown.
  EXPECT_TRUE(Running("constellation_duration"));
}

TEST_F(CountDownCenterTest, StoppingTellsNobody) {
  center_->StartCountDown(2, "wmtckt", {screen_, &Screen::OnTick});
  // A stop gives no closing 0, and stopping a name that is already gone is harmless.
  center_->StopCountDown("wmtckt");
  center_->StopCountDown("wmtckt");
  Pass(0);
  Pass(3000);
  EXPECT_TRUE(screen_->heard.empty());
}

TEST_F(CountDownCenterTest, WallClockRunsOnWhileGameTimeStands) {
  center_->StartCountDown(2, "wmtckt", {screen_, &Screen::OnTick});
  // A time scale of 0 does not keep the center from making its pass in each frame, and the seconds
  // come from the device clock.
  Time::SetTimeScale(0);
  Pass(0);
  Pass(1000);
  EXPECT_EQ(screen_->heard, (Heard{2, 1}));
}

TEST_F(CountDownCenterTest, AListenerRestartingItsOwnCountdownAtZeroKeepsTheNewOne) {
  struct Refill : Component {
    CountDownCenter* center = nullptr;
    std::vector<int> heard;
    void OnTick(int seconds) {
      heard.push_back(seconds);
      // The size check ends the chain: the first 0 is the second entry and restarts, the next 0 is
      // the fourth and does not.
      if (seconds == 0 && heard.size() < 4)
        center->StartCountDown(1, "wmtckt", {this, &Refill::OnTick});
    }
  };
  auto* refill = SceneObject::Create("refill")->AddComponent<Refill>();
  refill->center = center_;
  center_->StartCountDown(1, "wmtckt", {refill, &Refill::OnTick});
  Pass(0);
  // The finished entry has to go without taking along the one its listener has just started under
  // that name; otherwise the second 1 and 0 would be missing.
  Pass(1000);  // 0: restarts under the same name
  Pass(0);
  Pass(1000);
  EXPECT_EQ(refill->heard, (Heard{1, 0, 1, 0}));
}

TEST_F(CountDownCenterTest, ListenersChangingTheCenterDuringAPassDoNotBreakIt) {
  struct Meddler : Component {
    CountDownCenter* center = nullptr;
    Screen* screen = nullptr;
    // Changes the center from inside its own pass in four ways: stopping another entry, removing
    // the listener being called, adding one to the same entry, and starting a new name.
    void OnTick(int) {
      center->StopCountDown("b");
      center->RemoveCountDownAction("a", {this, &Meddler::OnTick});
      center->AddCountDownAction("a", {screen, &Screen::OnOtherTick});
      center->StartCountDown(3, "c", {screen, &Screen::OnTick});
    }
  };
  auto* meddler = SceneObject::Create("meddler")->AddComponent<Meddler>();
  meddler->center = center_;
  meddler->screen = screen_;
  center_->StartCountDown(2, "a", {meddler, &Meddler::OnTick});
  center_->StartCountDown(2, "b", {screen_, &Screen::OnTick});
  Pass(0);
  // After this second "a" has 1 s left and "c" has 2 s, so both must still exist when probed.
  Pass(1000);
  // "a" told the meddler, then the listener it added; "b" was stopped; "c" reports on its own.
  EXPECT_TRUE(Running("a"));
  EXPECT_FALSE(Running("b"));
  EXPECT_TRUE(Running("c"));
  // The check is loose on purpose of order: it does not fix which listener was told what first.
  EXPECT_FALSE(screen_->heard.empty());
}

TEST_F(CountDownCenterTest, ADestroyedListenerIsSkipped) {
  auto* gone = SceneObject::Create("gone")->AddComponent<Screen>();
  center_->StartCountDown(2, "wmtckt", {gone, &Screen::OnTick});
  center_->AddCountDownAction("wmtckt", {screen_, &Screen::OnTick});
  // The destroyed listener was added first and never removed, so the pass has to step over it and
  // still reach the screen.
  SceneObject::DestroyImmediate(gone->gameObject());
  Pass(0);
  EXPECT_EQ(screen_->heard, Heard{2});
}

TEST_F(CountDownCenterTest, DefaultCenterIsTheOneCreatedLast) {
  EXPECT_EQ(CountDownCenter::DefaultCenter(), center_);
  auto* second = SceneObject::Create("center2")->AddComponent<CountDownCenter>();
  EXPECT_EQ(CountDownCenter::DefaultCenter(), second);
  SceneObject::DestroyImmediate(second->gameObject());
  // Destroying the newest center does not bring back the earlier one, although center_ is still
  // alive.
  EXPECT_EQ(CountDownCenter::DefaultCenter(), nullptr);
}

TEST_F(CountDownCenterTest, AListenerDestroyingTheCenterEndsThePassSafely) {
  struct Closer : Component {
    CountDownCenter* center = nullptr;
    int calls = 0;
    void OnTick(int) {
      ++calls;
      // After this call the center pointer refers to a destroyed component, so a second call must
      // not happen.
      SceneObject::DestroyImmediate(center->gameObject());
    }
  };
  auto* closer = SceneObject::Create("closer")->AddComponent<Closer>();
  closer->center = center_;
  center_->StartCountDown(0, "a", {closer, &Closer::OnTick});
  // Both countdowns are due in the same pass and share the handler, so the count of 1 holds
  // whichever comes first.
  center_->StartCountDown(0, "b", {closer, &Closer::OnTick});
  Pass(0);
  EXPECT_EQ(closer->calls, 1);
}

}  // namespace
}  // namespace qv
