// Delayed and end-of-frame actions: when they run, what cancels them, where hostless work goes.
#include "core/time/delay_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

struct Host : Component {
  // Left null in most tests, which keeps LateUpdate silent; only the end-of-frame order test sets
  // it.
  std::vector<std::string>* trace = nullptr;
  void LateUpdate() override {
    if (trace) trace->push_back("LateUpdate");
  }
};

class DelaySchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    object_ = SceneObject::Create("screen");
    host_ = object_->AddComponent<Host>();
  }
  void TearDown() override {
    // The fallback host is static and would otherwise carry over into the next test, one of which
    // requires that there is none.
    DelayScheduler::SetFallbackHost(nullptr);
    Engine::Reset();
  }
  // Frames stepped until `ran`, or -1 within `max` frames.
  static int FramesUntil(const int& ran, int max, float dt) {
    for (int i = 1; i <= max; ++i) {
      Engine::Get().Step(dt);
      if (ran) return i;
    }
    return -1;
  }
  // The host gets an object of its own, so destroying object_ leaves it alive.
  Host* MakeFallbackHost() {
    SceneObject* o = SceneObject::Create("TransController");
    Host* h = o->AddComponent<Host>();
    DelayScheduler::SetFallbackHost(h);
    return h;
  }

  SceneObject* object_ = nullptr;
  Host* host_ = nullptr;
  int ran_ = 0;
};

TEST_F(DelaySchedulerTest, NeverRunsInsideScheduleAndRunsWhenTheDelayHasPassed) {
  struct Case {
    float delay;
    int frame;  // at 0.25 s per frame
  };
  // A delay is over in the first frame whose summed time reaches it: 0.3 needs two frames of 0.25,
  // while 0.25 and 0.5 are met exactly. Zero and negative delays still wait for the next frame.
  const Case cases[] = {{0, 1}, {-1, 1}, {0.25f, 1}, {0.3f, 2}, {0.5f, 2}, {1, 4}, {8, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    // Resetting the engine takes the fixture's host with it, so each row makes its own.
    Engine::Reset();
    Host* host = SceneObject::Create("screen")->AddComponent<Host>();
    int ran = 0;
    DelayScheduler::Schedule(
        c.delay, [&] { ++ran; }, host);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(FramesUntil(ran, 40, 0.25f), c.frame);
    // Further frames show that the action does not repeat.
    for (int i = 0; i < 5; ++i) Engine::Get().Step(0.25f);
    EXPECT_EQ(ran, 1);
  }
}

TEST_F(DelaySchedulerTest, ZeroDelayScheduledFromAnActionRunsOnALaterFrame) {
  std::vector<int> frames;
  DelayScheduler::Schedule(
      0,
      [&] {
        // The inner action is scheduled while the outer one runs. Were it run in the same frame,
        // an action that keeps rescheduling itself with delay 0 would never let the frame end.
        frames.push_back(Time::frameCount());
        DelayScheduler::Schedule(
            0, [&] { frames.push_back(Time::frameCount()); }, host_);
      },
      host_);
  for (int i = 0; i < 3; ++i) Engine::Get().Step(0.02f);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_LT(frames[0], frames[1]);
}

TEST_F(DelaySchedulerTest, HostLeavingBeforeTheDelayDropsTheAction) {
  enum class Leave {
    kDestroy,
    kDestroyImmediate,
    kDeactivate,
    kDeactivateAndComeBack,
    kDestroyComponent
  };
  for (Leave leave : {Leave::kDestroy, Leave::kDestroyImmediate, Leave::kDeactivate,
                      Leave::kDeactivateAndComeBack, Leave::kDestroyComponent}) {
    SCOPED_TRACE(static_cast<int>(leave));
    Engine::Reset();
    SceneObject* object = SceneObject::Create("dialog");
    Host* host = object->AddComponent<Host>();
    int ran = 0;
    DelayScheduler::Schedule(
        1, [&] { ++ran; }, host);
    // Half of the delay is used up first, so the host leaves while the action is already waiting.
    Engine::Get().Step(0.5f);
    switch (leave) {
      case Leave::kDestroy:
        SceneObject::Destroy(object);
        break;
      case Leave::kDestroyImmediate:
        SceneObject::DestroyImmediate(object);
        break;
      case Leave::kDeactivate:
        object->SetActive(false);
        break;
      case Leave::kDeactivateAndComeBack:
        object->SetActive(false);
        // Coming back does not revive the action; the deactivation has already cancelled it.
        object->SetActive(true);
        break;
      case Leave::kDestroyComponent:
        // Only the component goes here. The object stays alive, so the action is tied to the host
        // component itself.
        SceneObject::Destroy(host);
        break;
    }
    // A deferred destroy lands at the end of the next frame, still inside the second.
    for (int i = 0; i < 10; ++i) Engine::Get().Step(0.25f);
    EXPECT_EQ(ran, 0);
  }
}

TEST_F(DelaySchedulerTest, StoppingTheHandleCancels) {
  TaskHandle handle = DelayScheduler::Schedule(
      0.5f, [&] { ++ran_; }, host_);
  // The handle counts as running from the moment of scheduling, before any frame.
  EXPECT_TRUE(handle.running());
  handle.Stop();
  EXPECT_EQ(FramesUntil(ran_, 10, 0.25f), -1);
}

TEST_F(DelaySchedulerTest, MissingHostFallsBackAndOutlivesTheCallersObject) {
  MakeFallbackHost();
  // Both forms of "missing": no host at all, and a handle to one already destroyed.
  Ref<Component> dead = SceneObject::Create("gone")->AddComponent<Host>();
  // The Ref was taken beforehand, so it can tell that its component is gone.
  SceneObject::DestroyImmediate(dead.get()->gameObject());
  int ran_without = 0, ran_dead = 0;
  DelayScheduler::Schedule(1, [&] { ++ran_without; });
  DelayScheduler::Schedule(
      1, [&] { ++ran_dead; }, dead);
  // Neither action was given this object, so both have to live on the fallback host.
  SceneObject::DestroyImmediate(object_);  // the caller's screen goes away meanwhile
  // Four frames of 0.25 make up the 1 s. Both actions have the same delay, so ran_dead must have
  // been raised by then as well.
  EXPECT_EQ(FramesUntil(ran_without, 10, 0.25f), 4);
  EXPECT_EQ(ran_dead, 1);
}

TEST_F(DelaySchedulerTest, HostlessWorkLivesAsLongAsTheFallbackHost) {
  Host* fallback = MakeFallbackHost();
  DelayScheduler::Schedule(1, [&] { ++ran_; });
  Engine::Get().Step(0.5f);
  // The deferred destroy takes effect at the end of the next frame, at 0.75 s, before the action
  // is due at 1 s.
  SceneObject::Destroy(fallback->gameObject());
  EXPECT_EQ(FramesUntil(ran_, 10, 0.25f), -1);
}

TEST_F(DelaySchedulerTest, WithoutAFallbackHostHostlessWorkStillRuns) {
  // Without this precondition the test would pass through the fallback host and prove nothing.
  ASSERT_EQ(DelayScheduler::FallbackHost(), nullptr);
  DelayScheduler::Schedule(0.5f, [&] { ++ran_; });
  EXPECT_EQ(FramesUntil(ran_, 10, 0.25f), 2);
}

TEST_F(DelaySchedulerTest, DelaysFollowTheTimeScale) {
  DelayScheduler::Schedule(
      1, [&] { ++ran_; }, host_);
  Time::SetTimeScale(0);
  EXPECT_EQ(FramesUntil(ran_, 20, 0.25f), -1);
  // At half scale a frame of 0.25 counts as 0.125, so 1 s takes 8 frames. The 20 frames at scale 0
  // added nothing.
  Time::SetTimeScale(0.5f);
  EXPECT_EQ(FramesUntil(ran_, 20, 0.25f), 8);
}

TEST_F(DelaySchedulerTest, NoActionWaitsAndEnds) {
  // A null action is accepted: the task waits out its delay and finishes without calling anything.
  TaskHandle handle = DelayScheduler::Schedule(0.25f, nullptr, host_);
  Engine::Get().Step(0.25f);
  Engine::Get().Step(0.25f);
  EXPECT_FALSE(handle.running());
}

TEST_F(DelaySchedulerTest, EndOfFrameRunsAfterTheFrameIsDrawnNotDuringTheCall) {
  std::vector<std::string> trace;
  host_->trace = &trace;
  DelayScheduler::ScheduleEndOfFrame([&] { trace.push_back("action"); }, host_);
  EXPECT_TRUE(trace.empty());
  Engine::Get().Step(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"LateUpdate", "action"}));
  Engine::Get().Step(0.02f);
  // The second frame adds one more "LateUpdate" and no second "action", which makes three entries.
  EXPECT_EQ(trace.size(), 3u);  // once only
}

TEST_F(DelaySchedulerTest, EndOfFrameFromInsideAFrameRunsAtTheEndOfThatFrame) {
  struct Scheduler : Component {
    int* ran = nullptr;
    int scheduled_in = -1, ran_in = -1;
    void Update() override {
      // Schedules in the first update only, so a later frame cannot overwrite the recorded
      // numbers.
      if (scheduled_in >= 0) return;
      scheduled_in = Time::frameCount();
      // Capturing this is sound because the component is also the host: if it goes, the action is
      // dropped with it.
      DelayScheduler::ScheduleEndOfFrame([this] { ran_in = Time::frameCount(); }, this);
    }
  };
  auto* s = object_->AddComponent<Scheduler>();
  Engine::Get().Step(0.02f);
  EXPECT_EQ(s->ran_in, s->scheduled_in);
}

TEST_F(DelaySchedulerTest, EndOfFrameNeedsALivingHost) {
  // Unlike Schedule, which runs hostless work even without a fallback host, the end-of-frame form
  // drops an action that has no host.
  DelayScheduler::ScheduleEndOfFrame([&] { ++ran_; }, nullptr);
  Ref<Component> host = host_;
  SceneObject::DestroyImmediate(object_);
  DelayScheduler::ScheduleEndOfFrame([&] { ++ran_; }, host);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(ran_, 0);
}

TEST_F(DelaySchedulerTest, DoTaskIsNotStartedUntilAsked) {
  // DoTask merely builds the task. It belongs to the caller until it is moved into StartTask, and
  // the first frame after that runs the action.
  Task task = DelayScheduler::DoTask([&] { ++ran_; }, 0);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(ran_, 0);
  StartTask(host_, std::move(task));
  EXPECT_EQ(FramesUntil(ran_, 3, 0.02f), 1);
}

}  // namespace
}  // namespace qv
