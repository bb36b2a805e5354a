#pragma once
// Runs an action a little later: after a delay in game seconds, or at the end of the current frame.
//
// Each request is a task started on a host component and shares its lifetime: when the host's
// object is destroyed or deactivated before the action is due, the action never runs. The action
// never runs inside the scheduling call; a delay of 0 (or less) runs it on the next frame. Delays
// follow the engine's time scale (none pass while it is 0).
//
//   DelayScheduler::Schedule(0.2f, [this] { HideTransition(); }, this);
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"

namespace qv {

class DelayScheduler {
 public:
  using Action = std::function<void()>;

  // Starts the delayed action on `host`. A missing or destroyed host hands the work to the fallback
  // host (the transition controller), so it outlives the caller's screen. Stop the returned handle
  // to cancel the action before it runs.
  static TaskHandle Schedule(float delay, Action action, Ref<Component> host = nullptr);
  // Runs the action once the current frame has been drawn. The host is required: without a living
  // one the action is dropped (logged).
  static void ScheduleEndOfFrame(Action action, Ref<Component> host);

  // The tasks themselves, not started.
  static Task DoTask(Action action, float delay);
  static Task DoTaskEndOfFrame(Action action);

  // Host of the delays whose own host is missing. The transition controller installs itself here
  // when it is created; while no fallback host lives, such delays belong to the engine alone.
  static void SetFallbackHost(Ref<Component> host);
  static Component* FallbackHost();
};

}  // namespace qv
