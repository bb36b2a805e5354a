#pragma once
// Named countdowns towards Unix target times (offers, refill timers, event deadlines). Each frame
// the center tells every countdown's listeners the remaining whole seconds when that number has
// changed; at 0 the listeners hear 0 once and the countdown goes. Wall-clock based, so a countdown
// keeps its target across screens, pauses and time scale.
//
//   CountDownCenter::DefaultCenter()->StartCountDown(1800, "wmtckt", {this, &Tickets::OnRefill});
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/bound_callback.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

using CountdownCallback = BoundCallback<int>;

class CountdownEntry {
 public:
  CountdownEntry(int64_t target_timestamp, int64_t duration);

  int64_t TargetTimestamp() const { return target_timestamp_; }
  const std::vector<CountdownCallback>& CallbackList() const { return callbacks_; }
  int64_t lastNotifiedSeconds() const { return last_notified_seconds_; }

  // False when the callback is already listed (each is listed once).
  bool AddCallback(CountdownCallback callback);
  void RemoveCallback(const CountdownCallback& callback);

  // Tells the listeners when the whole seconds left have dropped since the last report, then runs
  // `on_finished` (when given) once they have heard 0.
  void NotifyObserver(const std::function<void()>& on_finished);

 private:
  int64_t target_timestamp_;
  int64_t last_notified_seconds_;
  std::vector<CountdownCallback> callbacks_;
};

class CountDownCenter : public Component {
 public:
  // The center created last; every caller goes through it.
  static CountDownCenter* DefaultCenter() { return default_center_.get(); }

  // A countdown `seconds` from now under `name`, replacing any countdown of that name together with
  // its listeners.
  void StartCountDown(int seconds, const std::string& name, CountdownCallback callback = nullptr);
  // False (nothing stored) when no countdown of that name runs.
  bool AddCountDownAction(std::string_view name, CountdownCallback callback);
  void RemoveCountDownAction(std::string_view name, const CountdownCallback& callback);
  // Removes the countdown without telling its listeners.
  void StopCountDown(std::string_view name);
  // A notification pass now; like every pass it reports only changed values.
  void ForceRefresh() { NotifyAll(); }

  void Awake() override { default_center_ = Ref<CountDownCenter>(this); }
  void Update() override { NotifyAll(); }

 private:
  void NotifyAll();

  inline static Ref<CountDownCenter> default_center_;
  std::map<std::string, std::shared_ptr<CountdownEntry>, std::less<>> countdowns_;
};

}  // namespace qv
