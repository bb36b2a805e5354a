/*
 * Supplies wall time, which a replaceable function can override, and a monotonic time that the
 * override does not touch.
 */
#include "engine/scene/clock.h"

#include <chrono>
#include <memory>

namespace qv {
namespace {
std::function<int64_t()> g_override;
std::shared_ptr<int64_t> g_fixed;
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

int64_t DeviceClock::NowUnixMillis() {
  if (g_override) return g_override();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double DeviceClock::MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void DeviceClock::Set(std::function<int64_t()> unix_millis) {
  // Dropping the fixed instant makes a later Advance do nothing.
  g_fixed.reset();
  g_override = std::move(unix_millis);
}

void DeviceClock::SetFixed(int64_t unix_millis) {
  // The override and g_fixed share this number, so Advance moves what NowUnixMillis returns: fixed
  // at 1000 and advanced by 250, it reads 1250.
  auto fixed = std::make_shared<int64_t>(unix_millis);
  g_override = [fixed] { return *fixed; };
  g_fixed = fixed;
}

void DeviceClock::Advance(int64_t millis) {
  if (g_fixed) *g_fixed += millis;
}

}  // namespace qv
