/*
 * Wraps an action in a task that waits first and then runs it, and starts that task on a
 * component. The timed path turns to a shared fallback slot when its host is gone, while the
 * end-of-frame path logs and gives up.
 */
#include "core/time/delay_scheduler.h"

#include <utility>

#include "engine/util/log.h"

namespace qv {
namespace {

Ref<Component>& FallbackSlot() {
  static Ref<Component> host;
  return host;
}

}  // namespace

// The action is taken by value so that the coroutine owns it; a reference could dangle once the
// task has suspended.
Task DelayScheduler::DoTask(Action action, float delay) {
  // Always suspends, even for a delay of 0: the action belongs to a later frame.
  co_await WaitSeconds(delay);
  if (action) action();
}

Task DelayScheduler::DoTaskEndOfFrame(Action action) {
  co_await EndOfFrame();
  if (action) action();
}

TaskHandle DelayScheduler::Schedule(float delay, Action action, Ref<Component> host) {
  Component* target = host.get();
  if (!target) target = FallbackHost();
  return StartTask(target, DoTask(std::move(action), delay));
}

void DelayScheduler::ScheduleEndOfFrame(Action action, Ref<Component> host) {
  Component* target = host.get();
  if (!target) {
    Log::Error("DelayScheduler::ScheduleEndOfFrame without a living host; action dropped");
    return;
  }
  StartTask(target, DoTaskEndOfFrame(std::move(action)));
}

void DelayScheduler::SetFallbackHost(Ref<Component> host) { FallbackSlot() = host; }

Component* DelayScheduler::FallbackHost() { return FallbackSlot().get(); }

}  // namespace qv
