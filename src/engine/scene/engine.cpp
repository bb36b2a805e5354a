#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/kernel.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/save_queue.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/ui_frame.h"
#include "engine/util/log.h"

namespace qv {
namespace {
std::vector<std::function<void()>>& ResetListeners() {
  static auto* listeners = new std::vector<std::function<void()>>();
  return *listeners;
}
// Fixed steps land on exact multiples of a float step summed in double; allow for rounding.
constexpr double kFixedEpsilon = 1e-7;
}  // namespace

// --- Engine (thin facade over the kernel) ---

Engine& Engine::Get() {
  static Engine engine;
  // The engine's own frame phases (tweens, UI input, layout and render) go in once, when the
  // engine first starts; they re-add themselves after every Reset. Set before installing, since
  // the installers come back here for the engine.
  static bool started = false;
  if (!started) {
    started = true;
    InstallTweenHooks();
    UiFrame::EnsureInstalled();
  }
  return engine;
}

void Engine::Reset() {
  if (Kernel::Get().in_step()) {
    Log::Error("Engine::Reset called from inside a frame; ignored");
    return;
  }
  Kernel::Recreate();
  auto listeners = ResetListeners();  // copy: a listener may add another
  for (auto& l : listeners) Kernel::SafeRun(l, "reset listener");
}

void Engine::AddResetListener(std::function<void()> listener) {
  if (listener) ResetListeners().push_back(std::move(listener));
}

void Engine::Step(float dt) { Kernel::Get().Step(dt); }
bool Engine::InStep() const { return Kernel::Get().in_step(); }
Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  return Kernel::Get().AddHook(phase, std::move(hook));
}
void Engine::RemovePhaseHook(HookId id) { Kernel::Get().RemoveHook(id); }
void Engine::ScheduleEndOfFrame(std::function<void()> action) {
  if (action) Kernel::Get().ScheduleEndOfFrame(std::move(action));
}
void Engine::BroadcastApplicationPause(bool paused) {
  Kernel::Get().BroadcastPause(paused);
  // A paused app may be killed without another word: what it saved must be on the disk.
  if (paused) SaveQueue::Flush();
}
void Engine::BroadcastApplicationQuit() { Kernel::Get().BroadcastQuit(); }
void Engine::UseDeviceRealtime(bool on) { Kernel::Get().UseDeviceRealtime(on); }

// --- frame loop ---

Engine::HookId Kernel::AddHook(FramePhase phase, std::function<void()> fn) {
  if (!fn) return 0;
  Engine::HookId id = next_hook_++;
  hooks_.push_back({id, phase, std::move(fn), false});
  return id;
}

void Kernel::RemoveHook(Engine::HookId id) {
  for (auto& h : hooks_) {
    if (h.id == id) h.removed = true;
  }
}

void Kernel::RunHooks(FramePhase phase) {
  // Index loop over a growing vector: hooks added now wait for the next time this phase comes.
  size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (hooks_[i].removed || hooks_[i].phase != phase) continue;
    auto fn = hooks_[i].fn;  // the vector may grow while it runs
    SafeRun(fn, "frame hook");
  }
}

double Kernel::RealtimeSinceStartup() const {
  if (time_.device_realtime) return DeviceClock::MonotonicSeconds() - time_.device_start;
  return time_.realtime;
}

void Kernel::UseDeviceRealtime(bool on) {
  if (on == time_.device_realtime) return;
  if (on) {
    time_.device_start = DeviceClock::MonotonicSeconds() - time_.realtime;
  } else {
    time_.realtime = DeviceClock::MonotonicSeconds() - time_.device_start;
  }
  time_.device_realtime = on;
}

void Kernel::ForEachComponent(void (Component::*hook)(), const char* what) {
  // Components added during the pass start next frame; destroyed ones leave a null slot.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    Call(c, hook, what);
  }
}

void Kernel::RunStarts() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Call(c, &Component::Start, "Start");
  }
}

void Kernel::Step(float dt) {
  if (in_step_) {
    Log::Error("Engine::Step called from inside a frame; ignored");
    return;
  }
  in_step_ = true;
  if (!(dt > 0) || !std::isfinite(dt)) dt = 0;

  TimeState& t = time_;
  ++t.frame;
  t.unscaled_delta = dt;
  t.delta = dt * t.time_scale;
  t.unscaled_time += dt;
  t.time += t.delta;
  t.realtime += dt;

  // 1. input
  RunHooks(FramePhase::kInput);

  // 2. main-thread work queued from other threads, then platform messages by object name
  for (auto& action : MessageQueue::DrainActions()) SafeRun(action, "queued action");
  for (const auto& message : MessageQueue::DrainMessages()) MessageRegistry::Deliver(message);
  RunHooks(FramePhase::kMessages);

  // 3. fixed steps on scaled time; a long frame catches up at most maximumDeltaTime
  double due = t.time - t.fixed_time;
  double cap = std::max<double>(t.maximum_delta, t.fixed_delta);
  if (due > cap + kFixedEpsilon) {
    t.fixed_time = t.time - cap;
  }
  while (t.fixed_time + t.fixed_delta <= t.time + kFixedEpsilon) {
    t.fixed_time += t.fixed_delta;
    t.in_fixed = true;
    RunStarts();
    ForEachComponent(&Component::FixedUpdate, "FixedUpdate");
    RunHooks(FramePhase::kFixedUpdate);
    t.in_fixed = false;
  }

  // 4. Start, then Update
  RunStarts();
  ForEachComponent(&Component::Update, "Update");
  RunHooks(FramePhase::kUpdate);

  // 5. tasks
  ResumeTasks();
  RunHooks(FramePhase::kTasks);

  // 6. tweens
  RunHooks(FramePhase::kTweens);

  // 7. LateUpdate, layout
  ForEachComponent(&Component::LateUpdate, "LateUpdate");
  RunHooks(FramePhase::kLateUpdate);
  RunHooks(FramePhase::kLayout);

  // 8. render
  RunHooks(FramePhase::kRender);

  // 9. end of frame
  ResumeEndOfFrameTasks();
  auto actions = std::move(eof_actions_);
  eof_actions_.clear();
  for (auto& action : actions) SafeRun(action, "end-of-frame action");
  RunHooks(FramePhase::kEndOfFrame);
  RunDeferredDestroys();
  ProcessSceneLoads();
  // What the frame saved goes to the background writer: each file once, with its last content.
  SaveQueue::EndFrame();

  std::erase_if(hooks_, [](const PhaseHook& h) { return h.removed; });
  CompactComponents();
  in_step_ = false;
}

void Kernel::BroadcastPause(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->awoken_ || c->destroyed_ || !c->gameObject()->activeInHierarchy()) continue;
    try {
      c->OnApplicationPause(paused);
    } catch (const std::exception& e) {
      Log::Error(std::string("OnApplicationPause threw: ") + e.what());
    } catch (...) {
      Log::Error("OnApplicationPause threw");
    }
  }
}

void Kernel::BroadcastQuit() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->awoken_ || c->destroyed_ || !c->gameObject()->activeInHierarchy()) continue;
    Call(c, &Component::OnApplicationQuit, "OnApplicationQuit");
  }
}

}  // namespace qv
