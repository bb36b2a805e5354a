#pragma once
// Unix time, calendar comparisons and the duration and date texts the screens show.
#include <cstdint>
#include <string>

#include "core/time/date_time.h"

namespace qv {

class TimeUtil {
 public:
  // A span in seconds as whole milliseconds, rounded half away from zero.
  static int64_t SecondsToMillis(double seconds);
  // At least two digits, a minus sign in front of negatives ("05", "-03", "123").
  static std::string TwoDigits(int64_t v);
  // Unix seconds from the device clock (not the server's).
  static int64_t GetCurrentUnixTimeStamp();
  // Milliseconds since 1970-01-01 00:00 of the local wall clock: Unix milliseconds plus the zone
  // offset in force now (summer time included).
  static int64_t GetMillionSeconds();

  static DateTime UnixTimeStampToDateTime(double seconds);     // local
  static DateTime UnixTimeStampToDateTimeUTC(double seconds);  // UTC

  // Same local calendar day.
  static bool IsSameDay(double a, double b);
  // Sunday-based weeks counted at one fixed offset (UTC-8), so that every player's week turns at
  // the same instant whatever the device's zone.
  static bool IsSameWeek(double a, double b);
  // Compares dates only: true when a's date is after b's.
  static bool IsLater(const DateTime& a, const DateTime& b);
  // Calendar days from b's date to a's date; times of day play no part.
  static int64_t CalculateDays(const DateTime& a, const DateTime& b);
  static double CalculateHours(const DateTime& a, const DateTime& b);

  // "mm:ss", minutes not capped (3600 -> "60:00").
  static std::string TimeFormatInMinSec(int seconds);
  // "hh:mm:ss", hours not capped.
  static std::string TimeFormatInHrsMinSec(int seconds);
  // "January,5th,2024" from the UTC date (the suffix is always "th").
  static std::string TimeFormatInYearMonthDay(int64_t unix_seconds);
  // "January,5th".
  static std::string TimeFormatInMonthDay(int64_t unix_seconds);

  static const char* MonthName(int month);  // 1..12, English
};

}  // namespace qv
