// The frame loop: phase order, fixed steps, time values, end-of-frame work, phase hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

// Shared by components, hooks, queued actions and the task, so that one list shows their order
// relative to each other.
std::vector<std::string> g_trace;

struct Recorder : Component {
  void Start() override { g_trace.push_back("Start"); }
  void FixedUpdate() override { g_trace.push_back("FixedUpdate"); }
  void Update() override { g_trace.push_back("Update"); }
  void LateUpdate() override { g_trace.push_back("LateUpdate"); }
  void OnDestroy() override { g_trace.push_back("OnDestroy"); }
  // Not an override: it is reached by name, after RegisterMessage has tied the name to this
  // method.
  void OnMessage(const std::string& text) { g_trace.push_back("message " + text); }
  void OnApplicationPause(bool paused) override { g_trace.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { g_trace.push_back("quit"); }
};

// Keeps what Time reports inside a fixed step, because the values outside the step can differ.
struct FixedCounter : Component {
  int steps = 0;
  float fixed_dt_seen = 0;
  double time_seen = 0;
  void FixedUpdate() override {
    ++steps;
    fixed_dt_seen = Time::deltaTime();
    time_seen = Time::time();
  }
};

class KernelFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    MessageQueue::Clear();
    // Cleared after the reset, so that nothing a leftover Recorder traces while it is destroyed
    // gets into the next test.
    g_trace.clear();
  }
  // Hooks and queued work may hold references to locals of the test body, so they have to be gone
  // before another test steps the engine.
  void TearDown() override {
    Engine::Reset();
    MessageQueue::Clear();
  }
};

TEST_F(KernelFrameTest, FixedStepsPerFrameFollowScaledTime) {
  struct Case {
    float dt;
    float time_scale;
    // Its length also sets how many frames the case runs.
    std::vector<int> steps_per_frame;
  };
  // Time left over is carried to the next frame, at 0.02 s a step. Frames of 0.016 s reach 0.016,
  // 0.032, 0.048, 0.064, 0.08 and 0.096, so the first and the sixth run no step. Two stalls give
  // 16 each: 1/3 s holds 16 steps, and the 0.013 s left is not added on top of the limit, which
  // would make 17.
  const Case cases[] = {
      {0.016f, 1, {0, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
      {0.05f, 1, {2, 3, 2, 3}},
      {0.1f, 1, {5, 5, 5}},
      {0.1f, 0.5f, {2, 3, 2, 3}},
      {0.1f, 0, {0, 0, 0}},
      {1.0f, 1, {16, 16}},  // a stall catches up at most maximumDeltaTime (1/3 s)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.time_scale);
    // Each case needs a clock with no carried time. This also ends the previous case's objects, so
    // its counter must not be used after this point.
    Engine::Reset();
    Time::SetTimeScale(c.time_scale);
    auto* counter = SceneObject::Create("fixed")->AddComponent<FixedCounter>();
    std::vector<int> got;
    for (size_t i = 0; i < c.steps_per_frame.size(); ++i) {
      int before = counter->steps;
      Engine::Get().Step(c.dt);
      got.push_back(counter->steps - before);
    }
    EXPECT_EQ(got, c.steps_per_frame);
    // At time scale 0 no fixed step runs, and the recorded values would still be their initial
    // zeros.
    if (counter->steps > 0) {
      EXPECT_FLOAT_EQ(counter->fixed_dt_seen, 0.02f) << "deltaTime inside FixedUpdate";
      // Inside a fixed step time() gives the fixed clock, so the last value seen there equals
      // fixedTime() after the frame.
      EXPECT_DOUBLE_EQ(counter->time_seen, Time::fixedTime());
    }
  }
}

TEST_F(KernelFrameTest, TimeValuesAfterSomeFrames) {
  Time::SetTimeScale(0.5f);
  // Three frames of 0.02 s at half speed give 0.03 s of game time and 0.06 s unscaled. The real
  // time is also expected to be 0.06, so it follows the stepped time and not the wall clock.
  for (int i = 0; i < 3; ++i) Engine::Get().Step(0.02f);
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  EXPECT_NEAR(Time::time(), 0.03, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 0.06, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.06, 1e-6);
  Time::SetTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0);
  Engine::Get().Step(-5);  // nonsense frame times count as 0
  EXPECT_NEAR(Time::unscaledTime(), 0.06, 1e-6);
}

// Started before the first Step, it passes NextFrame in that step's task phase and EndOfFrame at
// the end of the same frame, so one Step records both entries.
Task TaskTrace() {
  co_await NextFrame();
  g_trace.push_back("task");
  co_await EndOfFrame();
  g_trace.push_back("end-of-frame task");
}

TEST_F(KernelFrameTest, PhasesRunInFrameOrder) {
  Engine& engine = Engine::Get();
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::kInput, "input"},
      {FramePhase::kMessages, "messages hook"},
      {FramePhase::kFixedUpdate, "fixed hook"},
      {FramePhase::kUpdate, "update hook"},
      {FramePhase::kTasks, "tasks hook"},
      {FramePhase::kTweens, "tweens"},
      {FramePhase::kLateUpdate, "late hook"},
      {FramePhase::kLayout, "layout"},
      {FramePhase::kRender, "render"},
      {FramePhase::kEndOfFrame, "end-of-frame hook"},
  };
  // Added in reverse so that the order seen is the phase order, not the order of adding.
  for (int i = 9; i >= 0; --i) {
    const char* label = phases[i].second;
    // The label is captured by value because it is a loop local that is gone by the time the hook
    // runs.
    engine.AddPhaseHook(phases[i].first, [label] { g_trace.push_back(label); });
  }
  SceneObject* o = SceneObject::Create("Receiver");
  Recorder* r = o->AddComponent<Recorder>();
  RegisterMessage("OnMessage", &Recorder::OnMessage);
  r->StartTask(TaskTrace());
  MessageQueue::PostAction([] { g_trace.push_back("queued action"); });
  MessageQueue::Post({"Receiver", "OnMessage", "hi"});
  ScheduleEndOfFrame([] { g_trace.push_back("end-of-frame action"); });
  // Destruction waits for the end of the frame. This second Recorder still goes through every
  // update phase, which is why those entries appear twice below, and its OnDestroy comes after the
  // last hook.
  SceneObject::Destroy(SceneObject::Create("Doomed")->AddComponent<Recorder>());

  engine.Step(0.02f);
  // Within a phase the engine's own work comes before the hook. Start runs ahead of the first
  // FixedUpdate, and a task waiting for the end of the frame resumes before the scheduled action.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"input",
                                               "queued action",
                                               "message hi",
                                               "messages hook",
                                               "Start",
                                               "Start",
                                               "FixedUpdate",
                                               "FixedUpdate",
                                               "fixed hook",
                                               "Update",
                                               "Update",
                                               "update hook",
                                               "task",
                                               "tasks hook",
                                               "tweens",
                                               "LateUpdate",
                                               "LateUpdate",
                                               "late hook",
                                               "layout",
                                               "render",
                                               "end-of-frame task",
                                               "end-of-frame action",
                                               "end-of-frame hook",
                                               "OnDestroy"}));
  g_trace.clear();
  engine.Step(0.01f);  // no fixed step this time; nothing queued any more
  // The fixed hook is absent along with FixedUpdate: it belongs to fixed steps, and the 0.01 s
  // carried here is less than one.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"input", "messages hook", "Update", "update hook",
                                               "tasks hook", "tweens", "LateUpdate", "late hook",
                                               "layout", "render", "end-of-frame hook"}));
}

TEST_F(KernelFrameTest, EndOfFrameWorkScheduledDuringTheEndOfFrameWaitsForTheNextFrame) {
  int runs = 0;
  ScheduleEndOfFrame([&runs] {
    ++runs;
    // Adds 10 instead of 1 so the totals tell the cases apart: 11 after the first frame would mean
    // that the inner action ran too early.
    ScheduleEndOfFrame([&runs] { runs += 10; });
  });
  Engine::Get().Step(0.02f);
  EXPECT_EQ(runs, 1);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(runs, 11);
}

TEST_F(KernelFrameTest, HooksAddedOrRemovedDuringAFrame) {
  Engine& engine = Engine::Get();
  std::vector<std::string> seen;
  // Declared before the first hook, which captures it by reference and reads the id assigned
  // further down.
  Engine::HookId second = 0;
  engine.AddPhaseHook(FramePhase::kUpdate, [&] {
    seen.push_back("first");
    // Removal takes effect at once, even for a hook due later in the same phase. In the second
    // frame this id is already gone, and removing it again must do no harm.
    engine.RemovePhaseHook(second);
    engine.AddPhaseHook(FramePhase::kUpdate, [&] { seen.push_back("late comer"); });
  });
  second = engine.AddPhaseHook(FramePhase::kUpdate, [&] { seen.push_back("second"); });
  engine.Step(0.02f);
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
  seen.clear();
  engine.Step(0.02f);
  // The first hook adds another late comer in this frame too, but a new hook waits for the next
  // frame, so one entry is seen.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "late comer"}));
}

TEST_F(KernelFrameTest, ResetRemovesHooksAndCallsResetListeners) {
  int hook_runs = 0;
  // Static because the listener outlives this test body: the reset in TearDown calls it again,
  // when a plain local would no longer exist.
  static int resets = 0;
  Engine::Get().AddPhaseHook(FramePhase::kUpdate, [&hook_runs] { ++hook_runs; });
  Engine::AddResetListener([] { ++resets; });
  int before = resets;
  Engine::Reset();
  EXPECT_EQ(resets, before + 1);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(hook_runs, 0);
  // The reset also restarts the frame count, so the one Step after it is frame 1.
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(KernelFrameTest, ApplicationPauseAndQuitReachAwakeComponentsOfActiveObjects) {
  SceneObject::Create("on")->AddComponent<Recorder>();
  SceneObject* off = SceneObject::Create("off");
  off->AddComponent<Recorder>();
  // Switched off after the component was added, so this Recorder is already awake and is passed
  // over for being inactive. One entry per broadcast shows that it received none.
  off->SetActive(false);
  Engine::Get().BroadcastApplicationPause(true);
  Engine::Get().BroadcastApplicationPause(false);
  Engine::Get().BroadcastApplicationQuit();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"pause", "resume", "quit"}));
}

}  // namespace
}  // namespace qv
