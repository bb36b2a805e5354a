/*
 * Counts a span down by the steps its owner feeds in, reporting seconds on the way and 0 at the
 * end.
 */
#include "core/time/timer_task.h"

#include <cmath>

namespace qv {

void TimerTask::Reset(float seconds) {
  remaining_time_ = seconds;
  second_fraction_ = 0;
  is_disposed_ = false;
  Paused = false;
  is_active_ = true;
}

void TimerTask::Step(float dt) {
  remaining_time_ -= dt;
  second_fraction_ += dt;
  if (remaining_time_ <= 0) {
    // Cleared before the report, so a callback that calls Reset leaves the task active.
    is_active_ = false;
    Raise(0);
    return;
  }
  int n = static_cast<int>(std::ceil(remaining_time_));
  while (second_fraction_ >= 1) {
    second_fraction_ -= 1;
    Raise(--n);
  }
}

void TimerTask::Dispose() {
  is_disposed_ = true;
  Callback = nullptr;
}

}  // namespace qv
