#pragma once
// Countdown texts: a clock form under a day, day counts from one day on.
#include <string>

#include "core/time/date_time.h"

namespace qv {

class TimeFormat {
 public:
  // 1970-01-01 00:00:00 without a zone.
  static DateTime baseDateTime() {
    return DateTime::FromCivil(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::kUnspecified);
  }

  // baseDateTime plus the seconds (no zone conversion).
  static DateTime GetDateTimeSince(float seconds);
  // "N days left" / "1 day left", else "hh:mm:ss".
  static std::string FormatTime(double seconds);
  // "N days left" / "1 day left", else "hh:mm".
  static std::string FormatShortTime(double seconds);
  // "hh:" only from one hour on (whole days not shown), then "mm:ss".
  static std::string FormatStandardTime(double seconds);
};

}  // namespace qv
