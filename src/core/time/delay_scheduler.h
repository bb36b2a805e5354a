#pragma once
// "Do this shortly": after some game seconds, or at the end of this frame.
//
// The action runs as a task hosted on a component, so it is dropped if the host goes away or is
// deactivated first (no dangling callbacks after a screen closes). It is never run from inside
// the scheduling call; zero or negative delays mean the next frame. Time scale applies, so
// nothing fires while the game is paused by scale 0.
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
