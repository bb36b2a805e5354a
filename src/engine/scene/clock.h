#pragma once
// The device's wall clock, injectable so that tests can set "now".
#include <cstdint>
#include <functional>

namespace qv {

class DeviceClock {
 public:
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  static int64_t NowUnixMillis();
  static int64_t NowUnixSeconds() { return NowUnixMillis() / 1000; }
  // Monotonic seconds since the process started (a stopwatch; never goes back).
  static double MonotonicSeconds();
  // Replaces the wall clock (tests); an empty function restores the real one.
  static void Set(std::function<int64_t()> unix_millis);
  // Convenience for tests: a fixed instant that only moves when told to.
  static void SetFixed(int64_t unix_millis);
  static void Advance(int64_t millis);
};

}  // namespace qv
