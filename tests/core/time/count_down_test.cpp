// Whole-second countdowns on game time (CountDown) and the plain stepped timer record (TimerTask).
#include "core/time/count_down.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/time/timer_task.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

struct Banner : Component {
  // Doubles, because the reported time keeps its fraction: a countdown of 2.5 reports 2.5, 1.5 and
  // 0.5.
  std::vector<double> ticks;
  void OnTick(double remaining) { ticks.push_back(remaining); }
};

class CountDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneObject* o = SceneObject::Create("banner");
    countdown_ = o->AddComponent<CountDown>();
    banner_ = o->AddComponent<Banner>();
    countdown_->OnTick.Add(banner_, &Banner::OnTick);
  }
  void TearDown() override { Engine::Reset(); }
  void Run(float seconds, float dt = 0.25f) {
    // The small margin keeps rounding in the summed float from adding a frame. Run(1.5f) makes six
    // steps of 0.25; a length that is no multiple of dt is rounded up to whole frames.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Engine::Get().Step(dt);
  }
  using Ticks = std::vector<double>;

  CountDown* countdown_ = nullptr;
  Banner* banner_ = nullptr;
};

TEST_F(CountDownTest, ThreeSecondsTickThreeTwoOneZeroThenSilence) {
  countdown_->StartCountDown(3, true);
  EXPECT_EQ(banner_->ticks, Ticks{3});  // at once
  // Twice the time needed, so the last 3 s would reveal a repeated 0 or a negative tick.
  Run(6);
  EXPECT_EQ(banner_->ticks, (Ticks{3, 2, 1, 0}));
  EXPECT_TRUE(countdown_->IsRunning());  // reaching 0 leaves it running
  EXPECT_EQ(countdown_->Remainingime(), 0);
}

TEST_F(CountDownTest, LongFramesTickSeveralTimesButNeverBelowZero) {
  countdown_->StartCountDown(2.5, true);
  // Two whole seconds are taken off, leaving 0.5 on the countdown and 0.25 s gathered towards the
  // next tick. The following step completes that second, and the result is held at 0 instead of
  // going to -0.5.
  Engine::Get().Step(2.25f);
  EXPECT_EQ(banner_->ticks, (Ticks{2.5, 1.5, 0.5}));
  Engine::Get().Step(5.0f);  // stops at 0 although time is left in the frame
  EXPECT_EQ(banner_->ticks, (Ticks{2.5, 1.5, 0.5, 0}));
}

TEST_F(CountDownTest, StartedNotRunningWaitsForTheStartCall) {
  // Even when not started running, the initial value is reported once; after that frames change
  // nothing.
  countdown_->StartCountDown(2, false);
  Run(3);
  EXPECT_EQ(banner_->ticks, Ticks{2});
  // Starting from standstill reports the current value again, hence the second 2.
  countdown_->StartCountDown();
  EXPECT_EQ(banner_->ticks, (Ticks{2, 2}));
  countdown_->StartCountDown();  // already running: no extra tick
  Run(2);
  EXPECT_EQ(banner_->ticks, (Ticks{2, 2, 1, 0}));
}

TEST_F(CountDownTest, TimeAppendedWhilePausedIsCountedAfterResume) {
  countdown_->StartCountDown(2, true);
  Run(1);
  countdown_->PauseCountDown();
  // 1 s left plus 2 makes 3. Resuming reports nothing either, so the next value heard is 2, a full
  // second later.
  countdown_->AppendTime(2);
  Run(3);
  EXPECT_EQ(banner_->ticks, (Ticks{2, 1}));  // appending raises nothing
  countdown_->ResumeCountDown();
  Run(4);
  EXPECT_EQ(banner_->ticks, (Ticks{2, 1, 2, 1, 0}));
}

TEST_F(CountDownTest, StopKeepsTheRemainingTimeAndDropsTheFraction) {
  countdown_->StartCountDown(5, true);
  Run(1.5f);
  countdown_->StopCountDown();
  EXPECT_FALSE(countdown_->IsRunning());
  EXPECT_EQ(countdown_->Remainingime(), 4);
  // The half second gathered since the tick at 4 is gone. The ticks below would look the same had
  // it been kept, so this line is what pins it.
  EXPECT_EQ(countdown_->secondFraction(), 0);
  Run(2);
  countdown_->StartCountDown();
  Run(1);
  EXPECT_EQ(banner_->ticks, (Ticks{5, 4, 4, 3}));
}

TEST_F(CountDownTest, FollowsGameTime) {
  countdown_->StartCountDown(3, true);
  Time::SetTimeScale(0);
  Run(5);
  EXPECT_EQ(banner_->ticks, Ticks{3});
  // Four frames of 0.25 now count as 0.5 each, so one real second brings two ticks.
  Time::SetTimeScale(2);
  Run(1);
  EXPECT_EQ(banner_->ticks, (Ticks{3, 2, 1}));
}

// TimerTask reports n-1 per whole second gathered, n being the remaining time rounded up, and 0
// once the time is up.
TEST(TimerTaskTest, StepsReportWholeSecondsAndZeroAtTheEnd) {
  struct Case {
    float duration;
    std::vector<float> steps;
    std::vector<int> reports;
    bool active;
  };
  // In the first row the first whole second leaves 2 s, reported as 1, and the next leaves 1 s,
  // reported as 0 while the task is still active. A report of 0 is therefore no proof that the
  // time is up. In the third row 1.5 s left rounds up to 2 and is reported as 1.
  const Case cases[] = {
      {3, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 0}, true},
      {5, {2.5f}, {2, 1}, true},  // one long step, two reports
      {3, {1.5f, 1.5f}, {1, 0}, false},
      {1, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {0, 0}, false},  // 0 again after the end
      {2, {0.9f}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    TimerTask task(TimerUpdateType::Late);
    std::vector<int> reports;
    // Set before Reset, which keeps the callback. Steps are made by hand here, without the engine.
    task.Callback = [&](int s) { reports.push_back(s); };
    task.Reset(c.duration);
    for (float dt : c.steps) task.Step(dt);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(task.isActive(), c.active);
    EXPECT_EQ(task.UpdateType, TimerUpdateType::Late);
  }
}

TEST(TimerTaskTest, DisposeDropsTheCallbackAndResetRevives) {
  TimerTask task(TimerUpdateType::Fixed);
  int calls = 0;
  task.Callback = [&](int) { ++calls; };
  task.Reset(1);
  // Set so that the check further down shows the flag does not outlast Dispose and Reset.
  task.Paused = true;
  task.Dispose();
  EXPECT_TRUE(task.isDisposed());
  task.Step(2);  // no callback left to call
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(task.isActive());
  // A disposed task can be used again: Reset clears the disposed state and sets the new duration.
  task.Reset(3);
  EXPECT_FALSE(task.isDisposed());
  EXPECT_FALSE(task.Paused);
  EXPECT_TRUE(task.isActive());
  EXPECT_EQ(task.remainingTime(), 3);
}

}  // namespace
}  // namespace qv
