#pragma once
// The frame loop. One Engine exists per process (Engine::Get()); tests call Engine::Reset() to
// start from nothing.
//
// Step(dt) runs one frame:
//   1 kInput hooks (input layer: pointer/key state, UI event dispatch)
//   2 queued main-thread actions, then queued platform messages by object name; kMessages hooks
//   3 FixedUpdate 0..n times on scaled time (Start first for new components), kFixedUpdate hooks
//     after each step
//   4 Start for new components, then Update; kUpdate hooks
//   5 tasks resumed; kTasks hooks
//   6 kTweens hooks
//   7 LateUpdate, kLateUpdate hooks, kLayout hooks
//   8 kRender hooks
//   9 EndOfFrame tasks, ScheduleEndOfFrame actions, kEndOfFrame hooks, deferred destroys,
//     pending scene loads, then the frame's saves handed to the writer (SaveQueue::EndFrame)
// Other layers plug in with AddPhaseHook; the kernel knows nothing of them.
#include <cstdint>
#include <functional>

namespace qv {

enum class FramePhase {
  kInput,
  kMessages,
  kFixedUpdate,
  kUpdate,
  kTasks,
  kTweens,
  kLateUpdate,
  kLayout,
  kRender,
  kEndOfFrame,
};

class Engine {
 public:
  using HookId = uint64_t;

  static Engine& Get();
  // Tears everything down (OnDisable/OnDestroy run, tasks stop, scenes and templates unregistered,
  // hooks removed, time back to 0) and starts a fresh engine. Reset listeners run afterwards.
  static void Reset();
  // Called after every Reset, for layers that keep their own state (tween manager, pools).
  // Listeners are kept across resets.
  static void AddResetListener(std::function<void()> listener);

  // dt in seconds; negative or non-finite values count as 0. Not re-entrant.
  void Step(float dt);
  bool InStep() const;

  // Hooks of one phase run in the order they were added. Removing one inside a frame is allowed.
  HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(HookId id);

  // Runs once in the end-of-frame phase of the current frame (the next one when called during it).
  void ScheduleEndOfFrame(std::function<void()> action);

  // For the shell: OnApplicationPause / OnApplicationQuit on the awake components of active
  // objects. A pause then waits until every save is on the disk.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  // realtimeSinceStartup from the device clock instead of the stepped frame times.
  void UseDeviceRealtime(bool on);

 private:
  Engine() = default;
};

inline void ScheduleEndOfFrame(std::function<void()> action) {
  Engine::Get().ScheduleEndOfFrame(std::move(action));
}

}  // namespace qv
