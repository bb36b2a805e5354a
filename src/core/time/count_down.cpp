/*
 * Collects frame time and turns each full second into one step of the remaining time and one tick.
 * Starting raises a tick at once, so listeners can show the value without waiting a second.
 */
#include "core/time/count_down.h"

#include <algorithm>

#include "engine/scene/ref.h"
#include "engine/scene/time.h"

namespace qv {

void CountDown::StartCountDown(double seconds, bool running) {
  remaining_ = seconds;
  second_fraction_ = 0;
  is_running_ = running;
  is_paused_ = false;
  OnTick.Invoke(remaining_);
}

void CountDown::StartCountDown() {
  is_paused_ = false;
  // Calling this while already running only lifts the pause; no extra tick is raised.
  if (!is_running_) {
    is_running_ = true;
    OnTick.Invoke(remaining_);
  }
}

void CountDown::StopCountDown() {
  second_fraction_ = 0;
  is_running_ = false;
  is_paused_ = false;
}

void CountDown::Update() {
  if (!is_running_ || is_paused_ || !(remaining_ > 0)) return;
  second_fraction_ += Time::deltaTime();
  Ref<CountDown> self(this);  // a listener may destroy the countdown at once
  // A long frame raises several ticks: a fraction of 0.3 plus 2.5 seconds gives two and carries
  // 0.8 over.
  while (second_fraction_ >= 1) {
    second_fraction_ -= 1;
    remaining_ = std::max(0.0, remaining_ - 1);
    OnTick.Invoke(remaining_);
    // self must be tested first, since remaining_ no longer exists if the listener destroyed this
    // object.
    if (!self || remaining_ <= 0) break;
  }
}

}  // namespace qv
