/*
 * Keeps named countdowns in a map and, on each pass, hands their listeners the whole seconds left
 * when that number has fallen. A pass walks a copy of the names, looks each one up again and
 * leaves the reporting to the entry, which calls back into the center to be erased once 0 has been
 * told. Listeners run in the middle of all this, so they may add, stop or restart countdowns or
 * even destroy the center.
 */
#include "core/time/count_down_center.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>
#include <utility>

#include "core/time/time_util.h"
#include "engine/util/log.h"

namespace qv {

CountdownEntry::CountdownEntry(int64_t target_timestamp, int64_t duration)
    : target_timestamp_(target_timestamp),
      // One above the duration, so the first pass always reports.
      last_notified_seconds_(duration + 1) {}

bool CountdownEntry::AddCallback(CountdownCallback callback) {
  if (!callback) return false;
  if (std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end()) return false;
  callbacks_.push_back(std::move(callback));
  return true;
}

void CountdownEntry::RemoveCallback(const CountdownCallback& callback) {
  auto it = std::find(callbacks_.begin(), callbacks_.end(), callback);
  if (it != callbacks_.end()) callbacks_.erase(it);
}

void CountdownEntry::NotifyObserver(const std::function<void()>& on_finished) {
  int64_t remaining = target_timestamp_ - TimeUtil::GetCurrentUnixTimeStamp();
  // The stored value only falls, so a clock set back stays silent until the count drops below the
  // last value told. After 5, a late pass that finds 3 reports 3 and skips 4.
  if (remaining >= last_notified_seconds_) return;
  last_notified_seconds_ = remaining < 1 ? 0 : remaining;
  int seconds = static_cast<int>(std::min<int64_t>(last_notified_seconds_, INT_MAX));
  // Listeners may add or remove listeners of this countdown while they are told.
  std::vector<CountdownCallback> snapshot = callbacks_;
  for (const auto& callback : snapshot) {
    // A throwing listener is logged and the rest still hear the value; otherwise the exception
    // would end the whole pass.
    try {
      callback(seconds);
    } catch (const std::exception& e) {
      Log::Error(std::string("countdown listener failed: ") + e.what());
    } catch (...) {
      Log::Error("countdown listener failed");
    }
  }
  if (last_notified_seconds_ == 0 && on_finished) on_finished();
}

void CountDownCenter::StartCountDown(int seconds, const std::string& name,
                                     CountdownCallback callback) {
  auto entry =
      std::make_shared<CountdownEntry>(TimeUtil::GetCurrentUnixTimeStamp() + seconds, seconds);
  entry->AddCallback(std::move(callback));
  countdowns_[name] = std::move(entry);
}

bool CountDownCenter::AddCountDownAction(std::string_view name, CountdownCallback callback) {
  auto it = countdowns_.find(name);
  if (it == countdowns_.end()) return false;
  // The result says that the countdown exists, even if AddCallback refuses an empty or duplicate
  // callback.
  it->second->AddCallback(std::move(callback));
  return true;
}

void CountDownCenter::RemoveCountDownAction(std::string_view name,
                                            const CountdownCallback& callback) {
  auto it = countdowns_.find(name);
  if (it != countdowns_.end()) it->second->RemoveCallback(callback);
}

void CountDownCenter::StopCountDown(std::string_view name) {
  auto it = countdowns_.find(name);
  if (it != countdowns_.end()) countdowns_.erase(it);
}

void CountDownCenter::NotifyAll() {
  if (countdowns_.empty()) return;
  std::vector<std::string> names;
  names.reserve(countdowns_.size());
  // Listeners may erase map nodes, which would break an iterator held across the calls. Countdowns
  // started under new names wait for the next pass.
  for (const auto& [name, entry] : countdowns_) names.push_back(name);

  Ref<CountDownCenter> self(this);  // a listener may destroy the center at once
  for (const auto& name : names) {
    auto it = countdowns_.find(name);
    if (it == countdowns_.end()) continue;  // stopped by a listener earlier in this pass
    // Keeps the entry alive while its listeners run, since one of them may stop or replace it.
    std::shared_ptr<CountdownEntry> entry = it->second;
    entry->NotifyObserver([&] {
      if (!self) return;
      // Remove this entry, not a newer one a listener started under the same name.
      auto found = countdowns_.find(name);
      if (found != countdowns_.end() && found->second == entry) countdowns_.erase(found);
    });
    if (!self) return;
  }
}

}  // namespace qv
