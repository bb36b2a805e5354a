/*
 * Reads the device clock, turns Unix seconds into dates, compares dates and builds duration and
 * date texts. Comparisons of Unix seconds convert both sides to dates first and then compare
 * calendar values.
 */
#include "core/time/time_util.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/clock.h"

namespace qv {

int64_t TimeUtil::SecondsToMillis(double seconds) {
  double ms = seconds * 1000.0;
  return static_cast<int64_t>(ms >= 0 ? ms + 0.5 : ms - 0.5);
}

std::string TimeUtil::TwoDigits(int64_t v) {
  char buf[24];
  if (v < 0) {
    // The sign is written apart because the width of 2 would count it, and -3 would lose its
    // leading zero.
    std::snprintf(buf, sizeof buf, "-%02lld", static_cast<long long>(-v));
  } else {
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  }
  return buf;
}

namespace {

std::string Two(int64_t v) { return TimeUtil::TwoDigits(v); }

DateTime WeekStart(double unix_seconds) {
  // Moving a UTC value back eight hours makes its fields read as UTC-8, so weeks turn on Sunday at
  // 08:00 UTC. Unix time 0 becomes Wednesday 16:00, and its week starts on Sunday 1969-12-28.
  DateTime t = TimeUtil::UnixTimeStampToDateTimeUTC(unix_seconds).AddSeconds(-28800);
  // The time of day must go before the days are taken off, or two moments of one week would give
  // different starts.
  return t.Date().AddDays(-t.DayOfWeek());
}

}  // namespace

int64_t TimeUtil::GetCurrentUnixTimeStamp() {
  int64_t ms = DeviceClock::NowUnixMillis();
  return ms / 1000;  // toward zero
}

int64_t TimeUtil::GetMillionSeconds() {
  return DateTime::FromUnixMillisLocal(DeviceClock::NowUnixMillis()).WallMillis();
}

DateTime TimeUtil::UnixTimeStampToDateTime(double seconds) {
  return DateTime::FromUnixMillisLocal(SecondsToMillis(seconds));
}

DateTime TimeUtil::UnixTimeStampToDateTimeUTC(double seconds) {
  return DateTime::FromUnixMillisUtc(SecondsToMillis(seconds));
}

bool TimeUtil::IsSameDay(double a, double b) {
  DateTime da = UnixTimeStampToDateTime(a);
  DateTime db = UnixTimeStampToDateTime(b);
  // The year is needed too, since the day of the year repeats.
  return da.Year() == db.Year() && da.DayOfYear() == db.DayOfYear();
}

bool TimeUtil::IsSameWeek(double a, double b) { return WeekStart(a) == WeekStart(b); }

bool TimeUtil::IsLater(const DateTime& a, const DateTime& b) {
  if (a.Year() != b.Year()) return a.Year() > b.Year();
  return a.DayOfYear() > b.DayOfYear();
}

int64_t TimeUtil::CalculateDays(const DateTime& a, const DateTime& b) {
  // From 23:59 to 00:01 on the next date counts as 1 day.
  return a.DayNumber() - b.DayNumber();
}

double TimeUtil::CalculateHours(const DateTime& a, const DateTime& b) {
  // Works on wall fields, so between local times on either side of a summer time change the result
  // differs from the hours really elapsed.
  return static_cast<double>((a - b).count()) / 3600000.0;
}

std::string TimeUtil::TimeFormatInMinSec(int seconds) {
  int64_t m = static_cast<int64_t>(std::floor(seconds / 60.0));
  int64_t s = seconds - 60 * m;
  return Two(m) + ":" + Two(s);
}

std::string TimeUtil::TimeFormatInHrsMinSec(int seconds) {
  int hours = seconds / 3600;
  // For 3725 seconds: 1 hour, 62 - 60 = 2 minutes and 5 seconds.
  int minutes = seconds / 60 - hours * 60;
  int s = seconds % 60;
  return Two(hours) + ":" + Two(minutes) + ":" + Two(s);
}

const char* TimeUtil::MonthName(int month) {
  static const char* const kNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
  // Returns an empty text rather than null, because callers build a std::string from the result.
  if (month < 1 || month > 12) return "";
  return kNames[month - 1];
}

std::string TimeUtil::TimeFormatInYearMonthDay(int64_t unix_seconds) {
  DateTime d = DateTime::FromUnixMillisUtc(unix_seconds * 1000);
  return std::string(MonthName(d.Month())) + "," + std::to_string(d.Day()) + "th," +
         std::to_string(d.Year());
}

std::string TimeUtil::TimeFormatInMonthDay(int64_t unix_seconds) {
  DateTime d = DateTime::FromUnixMillisUtc(unix_seconds * 1000);
  return std::string(MonthName(d.Month())) + "," + std::to_string(d.Day()) + "th";
}

}  // namespace qv
