/*
 * Turns a number of seconds into countdown text. Two of the formatters ask DaysText first and
 * build a clock form only when it has no answer; the standard form never shows days.
 */
#include "core/time/time_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/time/time_util.h"

namespace qv {
namespace {

int64_t SpanMillis(double seconds) { return TimeUtil::SecondsToMillis(seconds); }
std::string D2(int64_t v) { return TimeUtil::TwoDigits(v); }

// Rounds to milliseconds before counting, so 86399.9996 seconds already reads as 1 day. Below one
// day, negative spans included, there is no text.
std::optional<std::string> DaysText(double seconds) {
  int64_t days = SpanMillis(seconds) / 86400000;  // toward zero
  if (days > 1) return std::to_string(days) + " days left";
  if (days == 1) return std::string("1 day left");
  return std::nullopt;
}

int64_t Cut(double v) { return static_cast<int64_t>(std::trunc(v)); }

}  // namespace

DateTime TimeFormat::GetDateTimeSince(float seconds) {
  return baseDateTime().AddSeconds(static_cast<double>(seconds));
}

std::string TimeFormat::FormatTime(double seconds) {
  if (auto days = DaysText(seconds)) return *days;
  // Fractions are cut, not rounded: 3661.9 seconds gives 01:01:01.
  int64_t h = Cut(std::fmod(seconds / 3600.0, 24.0));
  int64_t m = Cut(std::fmod(seconds / 60.0, 60.0));
  int64_t s = Cut(std::fmod(seconds, 60.0));
  return D2(h) + ":" + D2(m) + ":" + D2(s);
}

std::string TimeFormat::FormatShortTime(double seconds) {
  if (auto days = DaysText(seconds)) return *days;
  int64_t h = Cut(std::fmod(seconds / 3600.0, 24.0));
  int64_t m = Cut(std::fmod(seconds / 60.0, 60.0));
  return D2(h) + ":" + D2(m);
}

std::string TimeFormat::FormatStandardTime(double seconds) {
  int64_t ms = SpanMillis(seconds);
  int64_t hours = ms / 3600000 % 24;
  int64_t minutes = ms / 60000 % 60;
  int64_t secs = ms / 1000 % 60;
  std::string out;
  // Tests the full span, not the hours left after whole days, so 86400 seconds gives 00:00:00 and
  // keeps its hour part.
  if (static_cast<double>(ms) / 3600000.0 >= 1.0) out = D2(hours) + ":";
  return out + D2(minutes) + ":" + D2(secs);
}

}  // namespace qv
