#pragma once
// A per-second countdown on game time, for banners that show "time left". At 0 it stops ticking
// but still reports itself as running, because the banner keeps showing the finished state.
#include "core/events/bound_callback.h"
#include "engine/scene/component.h"

namespace qv {

class CountDown : public Component {
 public:
  // Raised with the remaining seconds.
  CallbackList<double> OnTick;

  // Restarts at `seconds` and raises one tick with the full time at once.
  void StartCountDown(double seconds, bool running);
  // Clears the pause; a countdown that was not running starts and raises one tick.
  void StartCountDown();
  // Keeps the remaining time.
  void StopCountDown();
  void PauseCountDown() { is_paused_ = true; }
  void ResumeCountDown() { is_paused_ = false; }
  // Adds time without a tick.
  void AppendTime(double seconds) { remaining_ += seconds; }

  bool IsRunning() const { return is_running_; }
  bool IsPaused() const { return is_paused_; }
  double Remainingime() const { return remaining_; }
  double secondFraction() const { return second_fraction_; }

  void Update() override;
  void OnDestroy() override { OnTick.Clear(); }

 private:
  double remaining_ = 0;
  double second_fraction_ = 0;
  bool is_running_ = false;
  bool is_paused_ = false;
};

}  // namespace qv
