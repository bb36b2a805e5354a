#pragma once
// A plain countdown record with a per-second callback, stepped by whoever owns it.
#include <functional>

namespace qv {

enum class TimerUpdateType { Normal = 0, Late = 1, Fixed = 2 };

class TimerTask {
 public:
  // The engine pass meant to drive the task; the task itself does not care.
  explicit TimerTask(TimerUpdateType update_type = TimerUpdateType::Normal)
      : UpdateType(update_type) {}

  TimerUpdateType UpdateType;
  // Receives the remaining whole seconds.
  std::function<void(int)> Callback;
  // For the driver: a paused task should not be stepped.
  bool Paused = false;

  void Reset(float seconds);
  // Counts `dt` seconds down; reports 0 once the time is up and then goes inactive.
  void Step(float dt);
  // Marks the task disposed and drops the callback.
  void Dispose();

  float remainingTime() const { return remaining_time_; }
  float secondFraction() const { return second_fraction_; }
  bool isDisposed() const { return is_disposed_; }
  bool isActive() const { return is_active_; }

 private:
  void Raise(int seconds) const {
    if (Callback) Callback(seconds);
  }

  float remaining_time_ = 0;
  float second_fraction_ = 0;
  bool is_disposed_ = false;
  bool is_active_ = true;
};

}  // namespace qv
