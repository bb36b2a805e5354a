#pragma once
// Turns the engine's scaled frame time into fixed-interval ticks (flip-books, mini-game clocks) and
// passes the raw frame time on. Time left over after the last whole interval is kept for the next
// frame, so a timer never drifts.
#include "core/events/bound_callback.h"
#include "engine/scene/component.h"

namespace qv {

class FrameTimer : public Component {
 public:
  // Intervals shorter than this are run at this length (an interval of 0 would never end a frame).
  static constexpr float MinFrameTime = 0.01f;

  // Once per elapsed interval, with the interval.
  CallbackList<float> onFrameUpdated;
  // Once per engine frame while the timer runs, with the frame time and the interval.
  CallbackList<float, float> onTimeUpdated;

  void Play();
  // Keeps the time gathered so far.
  void Stop();
  void Pause();
  void Resume();
  bool IsRunning() const { return is_running_; }
  bool IsPaused() const { return is_paused_; }
  float FrameTime() const { return frame_time_; }
  float elapsedTime() const { return elapsed_time_; }
  bool isAlive() const { return is_alive_; }

  // Takes effect on the next frame.
  void ChangeFrameTime(float seconds) { frame_time_ = seconds; }
  // A timer that is not alive ignores time in any state.
  void SetAliveTo(bool alive) { is_alive_ = alive; }

  void Update() override;
  void OnDestroy() override;

  // One frame of `dt` scaled seconds.
  virtual void Advance(float dt);

 protected:
  virtual void RaiseFrameUpdated();
  virtual void RaiseTimeUpdated(float dt);

 private:
  bool is_running_ = false;
  bool is_paused_ = false;
  float frame_time_ = 1;
  float elapsed_time_ = 0;
  bool is_alive_ = true;
};

}  // namespace qv
