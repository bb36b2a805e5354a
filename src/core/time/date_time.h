#pragma once
// A calendar date and time of day with millisecond precision, tagged UTC, local or unspecified.
// Calendar fields are kept as the wall clock shows them; conversions between UTC and local use
// the device's real zone rules at that instant (summer time included).
#include <chrono>
#include <cstdint>
#include <string>

namespace qv {

enum class DateTimeKind { kUnspecified, kUtc, kLocal };

class DateTime {
 public:
  // 0001-01-01 00:00:00, unspecified: the usual "never set" value.
  DateTime() = default;
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0,
                            DateTimeKind kind = DateTimeKind::kUnspecified);
  static DateTime MinValue() { return DateTime(); }

  static DateTime FromUnixMillisUtc(int64_t unix_millis);
  static DateTime FromUnixMillisLocal(int64_t unix_millis);
  // From the device clock (engine/clock.h).
  static DateTime UtcNow();
  static DateTime Now();

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  int DayOfYear() const;  // 1..366
  DateTimeKind kind() const { return kind_; }

  // Midnight of the same date, same kind.
  DateTime Date() const;
  // Whole calendar days since 1970-01-01 of the date shown (negative before).
  int64_t DayNumber() const;
  // Milliseconds since 1970-01-01 00:00 of the wall clock shown (not a Unix time for local values).
  int64_t WallMillis() const { return wall_ms_; }

  DateTime AddMilliseconds(int64_t ms) const { return DateTime(wall_ms_ + ms, kind_); }
  // Rounded to the nearest millisecond.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  DateTime WithKind(DateTimeKind kind) const { return DateTime(wall_ms_, kind); }

  // Local or unspecified values are read as local time; UTC values are returned as they are.
  DateTime ToUniversalTime() const;
  // UTC or unspecified values are read as UTC; local values are returned as they are.
  DateTime ToLocalTime() const;
  int64_t ToUnixMillis() const { return ToUniversalTime().wall_ms_; }

  // Differences and comparisons use the wall fields and ignore the kind.
  std::chrono::milliseconds operator-(const DateTime& o) const {
    return std::chrono::milliseconds(wall_ms_ - o.wall_ms_);
  }
  auto operator<=>(const DateTime& o) const { return wall_ms_ <=> o.wall_ms_; }
  bool operator==(const DateTime& o) const { return wall_ms_ == o.wall_ms_; }

  // "yyyy-MM-dd HH:mm:ss.fff" for logs and test messages.
  std::string DebugString() const;

  // Proleptic Gregorian helpers.
  static int64_t DaysFromCivil(int year, int month, int day);
  static void CivilFromDays(int64_t days, int* year, int* month, int* day);

 private:
  DateTime(int64_t wall_ms, DateTimeKind kind) : wall_ms_(wall_ms), kind_(kind) {}
  static constexpr int64_t kMinWallMs = -62135596800000;  // 0001-01-01 relative to 1970

  int64_t wall_ms_ = kMinWallMs;
  DateTimeKind kind_ = DateTimeKind::kUnspecified;
};

}  // namespace qv
