// Coroutine tasks: when they resume, what stops them, nesting, awaiting operations.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/async_op.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"

namespace qv {
namespace {

using Trace = std::vector<std::string>;

// The trace pointer stays null until the fixture sets it, so a Host added without one runs
// LateUpdate silently.
struct Host : Component {
  Trace* trace = nullptr;
  void LateUpdate() override {
    if (trace) trace->push_back("LateUpdate");
  }
};

// Sets *flag when the local it guards is destroyed, i.e. when the task's frame goes away.
struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};

// Each test gets a new engine with one object and one Host wired to trace_. Some table tests call
// SetUp again for every row, which works because it starts with Engine::Reset and then overwrites
// object_ and host_. Members are destroyed after TearDown, so tasks freed there can still write
// through pointers to ticks_ and frame_gone_.
class KernelTasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    object_ = SceneObject::Create("host");
    host_ = object_->AddComponent<Host>();
    host_->trace = &trace_;
  }
  void TearDown() override { Engine::Reset(); }
  // Steps until `done` or `max` frames; returns the frames stepped, -1 if never.
  int StepUntil(const bool& done, int max, float dt = 0.02f) {
    // done is a reference, so a write made by the task during Step is visible right after it.
    // Counting from 1 makes the result the number of steps taken: a flag set in the fifth step
    // returns 5.
    for (int i = 1; i <= max; ++i) {
      Engine::Get().Step(dt);
      if (done) return i;
    }
    return -1;
  }
  SceneObject* object_ = nullptr;
  Host* host_ = nullptr;
  Trace trace_;
  // Outlive every task: the fixture's TearDown frees what is still suspended.
  int ticks_ = 0;
  bool frame_gone_ = false;
};

// The body runs n + 1 times for n suspensions, because the last increment comes after the loop.
// With n = 3 the counter reads 1 after the start, then 2, 3 and 4 after three steps, and the task
// ends during the third step.
Task CountFrames(int* frames, int n) {
  for (int i = 0; i < n; ++i) {
    ++*frames;
    co_await NextFrame();
  }
  ++*frames;
}

TEST_F(KernelTasksTest, FirstResumptionHappensInsideStartTaskThenOncePerFrame) {
  int frames = 0;
  TaskHandle h = host_->StartTask(CountFrames(&frames, 3));
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(h.running());
  Engine::Get().Step(0.02f);
  EXPECT_EQ(frames, 2);
  Engine::Get().Step(0.02f);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(frames, 4);
  EXPECT_FALSE(h.running());
  // Checks the engine's own count as well as the handle, so a finished task that stayed registered
  // would show here.
  EXPECT_EQ(RunningTaskCount(), 0);
}

Task WaitThenSet(bool* done, float seconds, bool unscaled) {
  if (unscaled) {
    co_await WaitUnscaled(seconds);
  } else {
    co_await WaitSeconds(seconds);
  }
  *done = true;
}

// The wait is 0.1 s and a step is 0.02 s. At scale 0.5 a frame adds 0.01 s of game time, so ten
// frames are needed; at scale 0 none is added and the limit of 30 frames runs out, giving -1.
TEST_F(KernelTasksTest, SecondWaitsFollowScaledOrUnscaledTime) {
  struct Case {
    float time_scale;
    bool unscaled;
    int expected_frame;  // -1: never within the limit
  };
  const Case cases[] = {
      {1.f, false, 5},    // 0.1 s at 0.02 s per frame
      {0.5f, false, 10},  // half speed
      {0.f, false, -1},   // paused game time
      {0.f, true, 5},     // unscaled waits run on while paused
      {2.f, true, 5},     // nor do they speed up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.time_scale << " unscaled " << c.unscaled);
    // The paused row leaves its task suspended with a pointer to that row's done, a local that no
    // longer exists. Resetting before the next Step frees that task before it could write there,
    // and gives the next row a new host.
    SetUp();
    Time::SetTimeScale(c.time_scale);
    bool done = false;
    host_->StartTask(WaitThenSet(&done, 0.1f, c.unscaled));
    EXPECT_EQ(StepUntil(done, 30), c.expected_frame);
  }
}

TEST_F(KernelTasksTest, ZeroSecondWaitStillWaitsAFrame) {
  bool done = false;
  host_->StartTask(WaitThenSet(&done, 0.f, false));
  EXPECT_FALSE(done);
  // The wait has already run out when it is made, yet it must cost one frame: done is still false
  // after StartTask and true after the first step.
  EXPECT_EQ(StepUntil(done, 3), 1);
}

// The lambda copies the pointer, not the value, so every check reads what the test last stored in
// the flag.
Task WaitForFlag(const bool* flag, bool* done) {
  co_await WaitUntil([flag] { return *flag; });
  *done = true;
}

TEST_F(KernelTasksTest, WaitUntilChecksEachFrameAndDoesNotSuspendWhenAlreadyTrue) {
  bool flag = true, done = false;
  host_->StartTask(WaitForFlag(&flag, &done));
  EXPECT_TRUE(done) << "a true predicate continues at once";

  flag = false;
  done = false;
  // This time the predicate is false at the start, so the task suspends and is checked again in
  // later steps. Two steps with the flag still false must leave it waiting.
  host_->StartTask(WaitForFlag(&flag, &done));
  Engine::Get().Step(0.02f);
  Engine::Get().Step(0.02f);
  EXPECT_FALSE(done);
  flag = true;
  Engine::Get().Step(0.02f);
  EXPECT_TRUE(done);
}

// With frames = 0 the loop never awaits, so the whole body runs within the caller's own
// resumption.
Task Inner(Trace* t, int frames) {
  t->push_back("inner start");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  t->push_back("inner end");
}

// The throw comes one frame after the call, when the caller is already suspended on its co_await.
// The exception therefore has to be stored and rethrown in the caller when that resumes.
Task Failing() {
  co_await NextFrame();
  throw std::runtime_error("inner failed");
}

Task Outer(Trace* t) {
  t->push_back("outer start");
  co_await Inner(t, 2);
  t->push_back("outer after inner");
  co_await Inner(t, 0);  // finishes without suspending: no frame is lost
  t->push_back("outer after instant inner");
  try {
    co_await Failing();
  } catch (const std::exception& e) {
    t->push_back(std::string("caught ") + e.what());
  }
}

TEST_F(KernelTasksTest, AwaitedTaskRunsInsideTheCallerAndRethrowsIntoIt) {
  Trace t;
  TaskHandle h = host_->StartTask(Outer(&t));
  // StartTask runs Outer up to the first suspension anywhere in the chain, which is the NextFrame
  // inside Inner.
  EXPECT_EQ(t, (Trace{"outer start", "inner start"}));
  Engine::Get().Step(0.02f);
  Engine::Get().Step(0.02f);
  // The second step finishes the first Inner and carries on through the instant one to the
  // suspension inside Failing, so five entries are added in a single step.
  EXPECT_EQ(t, (Trace{"outer start", "inner start", "inner end", "outer after inner", "inner start",
                      "inner end", "outer after instant inner"}));
  Engine::Get().Step(0.02f);
  EXPECT_EQ(t.back(), "caught inner failed");
  EXPECT_FALSE(h.running());
}

Task EndOfFrameTwice(Trace* t) {
  co_await EndOfFrame();
  t->push_back("end of frame 1");
  co_await EndOfFrame();
  t->push_back("end of frame 2");
}

TEST_F(KernelTasksTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  // This step gets the host started first, and clearing the trace then drops whatever it recorded,
  // so the frames compared below begin from an empty trace.
  Engine::Get().Step(0.02f);  // host started
  trace_.clear();
  host_->StartTask(EndOfFrameTwice(&trace_));
  Engine::Get().Step(0.02f);
  EXPECT_EQ(trace_, (Trace{"LateUpdate", "end of frame 1"}));
  Engine::Get().Step(0.02f);
  // The second EndOfFrame is awaited while the first frame's end is being handled. It must wait
  // for the next frame's end, so another LateUpdate stands between the two entries.
  EXPECT_EQ(trace_, (Trace{"LateUpdate", "end of frame 1", "LateUpdate", "end of frame 2"}));
}

// The loop has no exit, so the guard's flag can become true only when the suspended frame is
// destroyed from outside. The guard is built during the first resumption, inside StartTask.
Task Forever(int* ticks, bool* frame_gone) {
  Guard guard{frame_gone};
  for (;;) {
    co_await NextFrame();
    ++*ticks;
  }
}

TEST_F(KernelTasksTest, WhatStopsAHostedTask) {
  enum class Stop {
    kHandle,
    kStopAll,
    kDestroyHost,
    kDestroyObject,
    kDeactivate,
    kDeactivateParent
  };
  const Stop cases[] = {Stop::kHandle,        Stop::kStopAll,    Stop::kDestroyHost,
                        Stop::kDestroyObject, Stop::kDeactivate, Stop::kDeactivateParent};
  for (Stop stop : cases) {
    SCOPED_TRACE(static_cast<int>(stop));
    SetUp();
    SceneObject* parent = SceneObject::Create("parent");
    // The parent is there for the kDeactivateParent row, where the host's own object is never
    // switched off itself but becomes inactive through its ancestor.
    object_->SetParent(parent);
    int ticks = 0;
    bool frame_gone = false;
    TaskHandle h = host_->StartTask(Forever(&ticks, &frame_gone));
    Engine::Get().Step(0.02f);
    // One tick proves that the task was alive and being resumed before it is stopped; without it
    // the later checks could pass for a task that never ran.
    ASSERT_EQ(ticks, 1);
    switch (stop) {
      case Stop::kHandle:
        h.Stop();
        break;
      case Stop::kStopAll:
        host_->StopAllTasks();
        break;
      case Stop::kDestroyHost:
        SceneObject::DestroyImmediate(host_);
        break;
      case Stop::kDestroyObject:
        SceneObject::DestroyImmediate(object_);
        break;
      case Stop::kDeactivate:
        object_->SetActive(false);
        break;
      case Stop::kDeactivateParent:
        parent->SetActive(false);
        break;
    }
    // Freed at once, so that locals of the task never outlive the host they may point at.
    EXPECT_TRUE(frame_gone) << "its frame is freed";
    // The handle outlives the task, and in two rows also the host, so asking it must still work
    // and answer false.
    EXPECT_FALSE(h.running());
    Engine::Get().Step(0.02f);
    Engine::Get().Step(0.02f);
    EXPECT_EQ(ticks, 1) << "a stopped task runs no more of its body";
    // Of the rows, this one leaves the object in place to be switched on again directly. The count
    // must stay at 1, since the frame is already gone.
    if (stop == Stop::kDeactivate) {
      object_->SetActive(true);
      Engine::Get().Step(0.02f);
      EXPECT_EQ(ticks, 1) << "re-activating does not revive it";
    }
  }
}

// Only an inactive object stops tasks; a disabled component does not. This task is still suspended
// when the test body returns, so it is given fixture members and not locals, as its guard writes
// to frame_gone_ when TearDown frees it.
TEST_F(KernelTasksTest, DisablingOnlyTheHostComponentKeepsItsTasks) {
  host_->StartTask(Forever(&ticks_, &frame_gone_));
  host_->SetEnabled(false);
  Engine::Get().Step(0.02f);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(ticks_, 2);
}

TEST_F(KernelTasksTest, DeferredDestroyStopsTheTaskAtTheEndOfTheFrame) {
  TaskHandle h = host_->StartTask(Forever(&ticks_, &frame_gone_));
  SceneObject::Destroy(object_);
  Engine::Get().Step(0.02f);  // still there during this frame
  Engine::Get().Step(0.02f);
  // The first step resumes the task once and then carries out the destruction, so the second step
  // has nothing left to resume.
  EXPECT_EQ(ticks_, 1);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(frame_gone_);
}

// StopAllTasks is called from the very body it stops, so the frame cannot be freed there while it
// is still executing. The stop takes effect at the co_await.
Task StopsItself(Component* host, Trace* t) {
  t->push_back("before");
  host->StopAllTasks();
  t->push_back("after stop");  // runs on until the next suspension
  co_await NextFrame();
  t->push_back("never");
}

TEST_F(KernelTasksTest, TaskStoppingItselfEndsAtItsNextSuspension) {
  Trace t;
  TaskHandle h = host_->StartTask(StopsItself(host_, &t));
  Engine::Get().Step(0.02f);
  EXPECT_EQ(t, (Trace{"before", "after stop"}));
  EXPECT_FALSE(h.running());
}

TEST_F(KernelTasksTest, UnstartedTaskDoesNothingUntilStarted) {
  int frames = 0;
  // Calling the coroutine only creates its frame; no statement of the body runs until StartTask
  // takes the task over.
  Task pending = CountFrames(&frames, 1);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(frames, 0);
  host_->StartTask(std::move(pending));
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(pending.valid());
  {
    Task dropped = CountFrames(&frames, 1);  // freed without ever running
  }
  Engine::Get().Step(0.02f);
  // The step completes the first task, taking the count from 1 to 2. Had the dropped task run as
  // well, the count would be higher.
  EXPECT_EQ(frames, 2);
}

TEST_F(KernelTasksTest, StartingOnAnInactiveHostIsRefused) {
  object_->SetActive(false);
  int frames = 0;
  TaskHandle h = host_->StartTask(CountFrames(&frames, 1));
  EXPECT_FALSE(h.running());
  // A refusal must come before the first resumption, so not even the part of the body ahead of the
  // first co_await runs.
  EXPECT_EQ(frames, 0);
}

// The operation is taken by value and lives in the coroutine frame. The test later fails its own
// AsyncOp and the task sees it, so copies share one state.
Task AwaitOp(AsyncOp op, Trace* t) {
  const AsyncOp& done = co_await op;
  t->push_back(done.failed() ? "failed: " + done.error() : "done");
}

TEST_F(KernelTasksTest, AwaitingAnOperationResumesOnTheFrameAfterItCompletes) {
  Trace t;
  AsyncOp op;
  host_->StartTask(AwaitOp(op, &t));
  Engine::Get().Step(0.02f);
  EXPECT_TRUE(t.empty());
  op.Fail("offline");
  EXPECT_TRUE(t.empty()) << "tasks resume in the task phase, not inside Complete";
  Engine::Get().Step(0.02f);
  EXPECT_EQ(t, (Trace{"failed: offline"}));

  host_->StartTask(AwaitOp(AsyncOp::Completed(), &t));
  EXPECT_EQ(t.back(), "done") << "a finished operation does not suspend";
}

Task Throws() {
  co_await NextFrame();
  throw std::runtime_error("task blew up");
}

TEST_F(KernelTasksTest, ExceptionEndsTheTaskWithALogLine) {
  // The sink lambda captures nothing and can still use lines because it is static. Being static,
  // it also keeps its content if the test is repeated in one process, hence the clear.
  static std::vector<std::string> lines;
  lines.clear();
  Log::SetSink([](LogLevel, const std::string& line) { lines.push_back(line); });
  TaskHandle h = host_->StartTask(Throws());
  Engine::Get().Step(0.02f);
  // The sink is removed before the assertions, because a failing ASSERT returns at once and would
  // leave it installed for later tests.
  Log::SetSink(nullptr);
  EXPECT_FALSE(h.running());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("task blew up"), std::string::npos);
}

// With a null host there is no component whose destruction or deactivation could stop the task. It
// ends by itself after two suspensions, having counted 3.
TEST_F(KernelTasksTest, HostlessTaskRunsUntilItEnds) {
  int frames = 0;
  TaskHandle h = StartTask(nullptr, CountFrames(&frames, 2));
  Engine::Get().Step(0.02f);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(h.running());
}

}  // namespace
}  // namespace qv
