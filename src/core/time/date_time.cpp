/*
 * Stores a moment as milliseconds on the wall clock shown and works out the calendar fields from
 * that number on demand, by day-number arithmetic. Only the crossing between UTC and local uses
 * the C library's zone rules, with one helper for each direction. The split into day and time of
 * day is floored, so moments before 1970 land on the right date with a time of day that is not
 * negative.
 */
#include "core/time/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/scene/clock.h"

namespace qv {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// C++ division cuts toward zero, so one is taken off when there is a remainder and the signs
// differ. For -1 ms the day is -1 and FloorMod gives 86399999, the last millisecond of 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Unix seconds -> local wall milliseconds, with the zone offset in force at that instant.
int64_t LocalWallFromUnix(int64_t unix_ms) {
  int64_t secs = FloorDiv(unix_ms, 1000);
  int64_t frac = FloorMod(unix_ms, 1000);
  time_t t = static_cast<time_t>(secs);
  std::tm tm{};
  // If the instant can't be converted, the value is kept as if the zone had no offset.
  if (!localtime_r(&t, &tm)) return unix_ms;
  int64_t days = DateTime::DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return days * kMsPerDay + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) * 1000LL + frac;
}

// Local wall milliseconds -> Unix milliseconds. A wall time that the zone skips (spring forward)
// or repeats (fall back) resolves as mktime chooses.
int64_t UnixFromLocalWall(int64_t wall_ms) {
  int64_t days = FloorDiv(wall_ms, kMsPerDay);
  int64_t in_day = FloorMod(wall_ms, kMsPerDay);
  int y, m, d;
  DateTime::CivilFromDays(days, &y, &m, &d);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = static_cast<int>(in_day / 3600000);
  tm.tm_min = static_cast<int>(in_day / 60000 % 60);
  tm.tm_sec = static_cast<int>(in_day / 1000 % 60);
  // A negative flag lets mktime decide whether summer time applies; the 0 left by the initialiser
  // would claim standard time.
  tm.tm_isdst = -1;
  time_t t = mktime(&tm);
  if (t == static_cast<time_t>(-1)) return wall_ms;  // out of the zone table's range: no offset
  // mktime works in whole seconds, so the milliseconds are put back here.
  return static_cast<int64_t>(t) * 1000 + in_day % 1000;
}

}  // namespace

// Years are counted from 1 March, which puts the leap day last, and grouped into eras of 400 years
// or 146097 days. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080; 4 * 146097 + 135080
// is 719468, so the result is 0.
int64_t DateTime::DaysFromCivil(int year, int month, int day) {
  int64_t y = year - (month <= 2 ? 1 : 0);
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t mp = (month + 9) % 12;
  int64_t doy = (153 * mp + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void DateTime::CivilFromDays(int64_t z, int* year, int* month, int* day) {
  z += 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  // Leap days must come out before dividing by 365. On the last day of an era, doe 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year too many.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts (153 * mp + 2) / 5, the days before each month of a year starting in March: 0, 31, 61,
  // 92 and so on.
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // Months 10 and 11 counted from March are January and February, which belong to the next
  // calendar year.
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  *year = static_cast<int>(y + (m <= 2 ? 1 : 0));
  *month = static_cast<int>(m);
  *day = static_cast<int>(d);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond, DateTimeKind kind) {
  // Day and time fields are not checked but carry over: hour 24 gives 00:00 of the next day.
  int64_t ms = DaysFromCivil(year, month, day) * kMsPerDay +
               ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
  return DateTime(ms, kind);
}

DateTime DateTime::FromUnixMillisUtc(int64_t unix_millis) {
  return DateTime(unix_millis, DateTimeKind::kUtc);
}

DateTime DateTime::FromUnixMillisLocal(int64_t unix_millis) {
  return DateTime(LocalWallFromUnix(unix_millis), DateTimeKind::kLocal);
}

DateTime DateTime::UtcNow() { return FromUnixMillisUtc(DeviceClock::NowUnixMillis()); }

DateTime DateTime::Now() { return FromUnixMillisLocal(DeviceClock::NowUnixMillis()); }

int64_t DateTime::DayNumber() const { return FloorDiv(wall_ms_, kMsPerDay); }

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(DayNumber(), &y, &m, &d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(DayNumber(), &y, &m, &d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(DayNumber(), &y, &m, &d);
  return d;
}

int DateTime::Hour() const { return static_cast<int>(FloorMod(wall_ms_, kMsPerDay) / 3600000); }
int DateTime::Minute() const {
  return static_cast<int>(FloorMod(wall_ms_, kMsPerDay) / 60000 % 60);
}
int DateTime::Second() const { return static_cast<int>(FloorMod(wall_ms_, kMsPerDay) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(FloorMod(wall_ms_, 1000)); }

// The floored remainder keeps the result in 0..6 before 1970 too: day -5 gives 6, a Saturday.
int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  return static_cast<int>(FloorMod(DayNumber() + 4, 7));
}

int DateTime::DayOfYear() const {
  return static_cast<int>(DayNumber() - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(DayNumber() * kMsPerDay, kind_); }

DateTime DateTime::AddSeconds(double seconds) const {
  double ms = seconds * 1000.0;
  // The cast cuts toward zero, so half a millisecond is first added away from zero: -2.6 becomes
  // -3.1 and then -3.
  return AddMilliseconds(static_cast<int64_t>(ms >= 0 ? ms + 0.5 : ms - 0.5));
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::kUtc) return *this;
  return DateTime(UnixFromLocalWall(wall_ms_), DateTimeKind::kUtc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::kLocal) return *this;
  return DateTime(LocalWallFromUnix(wall_ms_), DateTimeKind::kLocal);
}

std::string DateTime::DebugString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", Year(), Month(), Day(),
                Hour(), Minute(), Second(), Millisecond());
  return buf;
}

}  // namespace qv
