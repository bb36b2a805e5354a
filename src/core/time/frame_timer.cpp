#include "core/time/frame_timer.h"

#include <algorithm>

#include "engine/scene/ref.h"
#include "engine/scene/time.h"

namespace qv {

void FrameTimer::Play() {
  elapsed_time_ = 0;
  is_running_ = true;
  is_paused_ = false;
}

void FrameTimer::Stop() {
  is_running_ = false;
  is_paused_ = false;
}

void FrameTimer::Pause() { is_paused_ = true; }

void FrameTimer::Resume() { is_paused_ = false; }

void FrameTimer::Update() { Advance(Time::deltaTime()); }

void FrameTimer::OnDestroy() {
  onFrameUpdated.Clear();
  onTimeUpdated.Clear();
}

void FrameTimer::Advance(float dt) {
  if (!is_alive_ || !is_running_ || !(dt > 0) || is_paused_) return;
  elapsed_time_ += dt;
  // Fixed for this frame: a listener changing the interval is heard on the next one.
  const float step = std::max(MinFrameTime, frame_time_);
  Ref<FrameTimer> self(this);  // a listener may destroy the timer at once
  while (elapsed_time_ >= step) {
    elapsed_time_ -= step;
    RaiseFrameUpdated();
    if (!self) return;
  }
  RaiseTimeUpdated(dt);
}

void FrameTimer::RaiseFrameUpdated() { onFrameUpdated.Invoke(frame_time_); }

void FrameTimer::RaiseTimeUpdated(float dt) { onTimeUpdated.Invoke(dt, frame_time_); }

}  // namespace qv
