// Fixed-interval ticks out of frame times: how many, what they report, what is carried over.
#include "core/time/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

// Records the two events apart: frames gets an entry for each tick, times one for each engine
// frame that the timer counts.
struct Listener : Component {
  std::vector<float> frames;
  std::vector<std::pair<float, float>> times;
  void OnFrame(float interval) { frames.push_back(interval); }
  void OnTime(float dt, float interval) { times.emplace_back(dt, interval); }
};

class FrameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneObject* o = SceneObject::Create("clock");
    timer_ = o->AddComponent<FrameTimer>();
    // On an object of its own, so listeners and timer can be destroyed independently.
    listener_ = SceneObject::Create("listener")->AddComponent<Listener>();
    timer_->onFrameUpdated.Add(listener_, &Listener::OnFrame);
    timer_->onTimeUpdated.Add(listener_, &Listener::OnTime);
  }
  void TearDown() override { Engine::Reset(); }

  FrameTimer* timer_ = nullptr;
  Listener* listener_ = nullptr;
};

TEST_F(FrameTimerTest, TicksPerIntervalAndKeepsTheRemainder) {
  struct Case {
    float interval;
    std::vector<float> frames;
    size_t ticks;
    // What is left after the whole ticks are taken out: 0.1 + 0.1 + 0.1 + 0.15 = 0.45 gives one
    // tick of 0.4 and leaves 0.05.
    float remainder;
  };
  const Case cases[] = {
      {0.25f, {0.6f}, 2, 0.1f},                     // one long frame, several ticks in a row
      {0.0f, {0.025f}, 2, 0.005f},                  // an interval of 0 runs at 0.01
      {0.4f, {0.1f, 0.1f, 0.1f, 0.15f}, 1, 0.05f},  // short frames gather
      {1.0f, {0.3f, 0.3f, 0.3f}, 0, 0.9f},
      {0.005f, {0.03f}, 3, 0.0f},  // below the minimum: 0.01 steps, each reporting 0.005
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    // Called again by hand to give each row a new timer and listener; otherwise the recorded ticks
    // would add up across rows.
    SetUp();
    timer_->ChangeFrameTime(c.interval);
    timer_->Play();
    for (float dt : c.frames) Engine::Get().Step(dt);
    ASSERT_EQ(listener_->frames.size(), c.ticks);
    // Listeners are told the interval that was set, even where the timer really steps by its
    // minimum of 0.01.
    for (float reported : listener_->frames) EXPECT_FLOAT_EQ(reported, c.interval);
    EXPECT_NEAR(timer_->elapsedTime(), c.remainder, 1e-5);
    EXPECT_EQ(listener_->times.size(), c.frames.size());  // once per frame, long or short
  }
}

TEST_F(FrameTimerTest, TimeUpdatesCarryTheFrameTimeAndTheInterval) {
  timer_->ChangeFrameTime(0.5f);
  timer_->Play();
  Engine::Get().Step(0.2f);
  ASSERT_EQ(listener_->times.size(), 1u);
  // The first value is the length of the frame, the second the set interval, and the event is
  // raised although no tick was due.
  EXPECT_FLOAT_EQ(listener_->times[0].first, 0.2f);
  EXPECT_FLOAT_EQ(listener_->times[0].second, 0.5f);
}

TEST_F(FrameTimerTest, IgnoresTimeUnlessAliveRunningUnpausedAndTimeMoves) {
  enum class State { kIdle, kPaused, kNotAlive, kTimeStopped };
  // Each state differs from a working timer in one condition, so a failure names the check that is
  // missing. Otherwise 0.35 s at an interval of 0.1 would give three ticks.
  for (State state : {State::kIdle, State::kPaused, State::kNotAlive, State::kTimeStopped}) {
    SCOPED_TRACE(static_cast<int>(state));
    SetUp();
    timer_->ChangeFrameTime(0.1f);
    if (state != State::kIdle) timer_->Play();
    if (state == State::kPaused) timer_->Pause();
    if (state == State::kNotAlive) timer_->SetAliveTo(false);
    if (state == State::kTimeStopped) Time::SetTimeScale(0);
    Engine::Get().Step(0.35f);
    EXPECT_TRUE(listener_->frames.empty());
    // The per-frame event is silenced too, not just the ticks.
    EXPECT_TRUE(listener_->times.empty());
    EXPECT_FLOAT_EQ(timer_->elapsedTime(), 0);  // nothing gathered either
  }
}

TEST_F(FrameTimerTest, StopKeepsGatheredTimePlayStartsAfresh) {
  timer_->ChangeFrameTime(1);
  timer_->Play();
  Engine::Get().Step(0.75f);
  timer_->Stop();
  EXPECT_FALSE(timer_->IsRunning());
  EXPECT_FLOAT_EQ(timer_->elapsedTime(), 0.75f);
  // Play clears the 0.75 s that Stop had left. Were it kept, the next 0.5 s would make 1.25 and
  // cause a tick.
  timer_->Play();
  EXPECT_FLOAT_EQ(timer_->elapsedTime(), 0);
  Engine::Get().Step(0.5f);
  EXPECT_TRUE(listener_->frames.empty());
}

TEST_F(FrameTimerTest, PauseHoldsAndResumeContinuesFromTheSameRemainder) {
  timer_->ChangeFrameTime(0.5f);
  timer_->Play();
  Engine::Get().Step(0.3f);
  timer_->Pause();
  // This second is not gathered. The total is 0.3 + 0.3 = 0.6, one tick with 0.1 left; with the
  // pause counted it would be 1.6 and three ticks.
  Engine::Get().Step(1.0f);
  timer_->Resume();
  Engine::Get().Step(0.3f);
  EXPECT_EQ(listener_->frames.size(), 1u);
  EXPECT_NEAR(timer_->elapsedTime(), 0.1f, 1e-5);
}

TEST_F(FrameTimerTest, ANewIntervalSetDuringATickCountsFromTheNextFrame) {
  struct Changer : Component {
    FrameTimer* timer = nullptr;
    int ticks = 0;
    void OnFrame(float) {
      // The interval changes on the first tick alone, in the middle of the timer's loop over the
      // frame's 0.6 s.
      if (++ticks == 1) timer->ChangeFrameTime(0.1f);
    }
  };
  auto* changer = SceneObject::Create("changer")->AddComponent<Changer>();
  changer->timer = timer_;
  timer_->onFrameUpdated.Add(changer, &Changer::OnFrame);
  timer_->ChangeFrameTime(0.25f);
  timer_->Play();
  Engine::Get().Step(0.6f);  // still 0.25 steps in this frame
  // Had the new interval applied at once, the 0.35 s left after the first tick would have given
  // three more ticks, four in all.
  EXPECT_EQ(changer->ticks, 2);
  Engine::Get().Step(0.2f);  // 0.1 + 0.2 gathered, 0.1 steps now
  EXPECT_EQ(changer->ticks, 5);
}

TEST_F(FrameTimerTest, RemovedOrDestroyedListenersAreNotCalled) {
  timer_->ChangeFrameTime(0.1f);
  timer_->Play();
  auto* other = SceneObject::Create("other")->AddComponent<Listener>();
  timer_->onFrameUpdated.Add(other, &Listener::OnFrame);
  timer_->onFrameUpdated.Remove({listener_, &Listener::OnFrame});  // a fresh handler removes
  // Destroyed without being removed from the event, so the timer itself has to pass over it.
  SceneObject::DestroyImmediate(other->gameObject());
  Engine::Get().Step(0.1f);
  EXPECT_TRUE(listener_->frames.empty());
  // The removal touched the tick event only; the same listener still gets the per-frame one.
  EXPECT_EQ(listener_->times.size(), 1u);
}

TEST_F(FrameTimerTest, DestroyingTheTimerFromATickEndsTheFrameSafely) {
  struct Killer : Component {
    FrameTimer* timer = nullptr;
    int ticks = 0;
    void OnFrame(float) {
      ++ticks;
      // Destroys the timer in the middle of its own loop. The killer lives on another object, so
      // its count can still be read afterwards.
      SceneObject::DestroyImmediate(timer->gameObject());
    }
  };
  auto* killer = SceneObject::Create("killer")->AddComponent<Killer>();
  killer->timer = timer_;
  timer_->onFrameUpdated.Add(killer, &Killer::OnFrame);
  timer_->ChangeFrameTime(0.1f);
  timer_->Play();
  Engine::Get().Step(0.5f);
  // 0.5 s at 0.1 would have brought several more ticks. Each would have gone through the pointer
  // to the destroyed timer.
  EXPECT_EQ(killer->ticks, 1);
}

}  // namespace
}  // namespace qv
