/*
 * Checks conversions between Unix time, calendar fields and display texts, for the most part
 * against tables of worked-out values. Tests that depend on the local zone share a fixture that
 * replaces the process's TZ and puts it back afterwards; the others use UTC or dates without a
 * zone and need no set-up. Many Unix times are built from calendar fields through
 * DateTime::FromCivil, so a fault there can show up in tests of other functions. The round trip at
 * the end checks that base by itself.
 */
#include "core/time/time_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/time/date_time.h"
#include "core/time/time_format.h"
#include "engine/scene/clock.h"

namespace qv {
namespace {

// A zone with summer time (UTC-5, UTC-4 from the second Sunday of March to the first Sunday of
// November), given as a rule so no zone database is needed.
class LocalZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string before setenv, because the pointer from getenv may not
    // survive the change.
    const char* old = std::getenv("TZ");
    // Kept apart from the text so that an unset TZ can be told from an empty one and is unset
    // again on the way out.
    had_tz_ = old != nullptr;
    if (old) old_tz_ = old;
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    // Makes the C library read the changed TZ; setting the variable alone need not reach
    // conversions already in use. TearDown repeats it for the same reason.
    tzset();
  }
  void TearDown() override {
    if (had_tz_) {
      setenv("TZ", old_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    DeviceClock::Set(nullptr);
  }
  // Reads the fields as UTC, whatever TZ says: FromCivil applies no zone, so the wall time divided
  // by 1000 is the Unix time.
  static int64_t Unix(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCivil(y, mo, d, h, mi, s).WallMillis() / 1000;
  }

 private:
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST_F(LocalZoneTest, LocalConversionFollowsSummerTime) {
  struct Case {
    int64_t unix_seconds;
    const char* local;
  };
  // The changes fall at 02:00 local time. In March that is 07:00 UTC, so 06:59 UTC reads 01:59 and
  // a minute later it is 03:00. In November 05:30 UTC is 01:30 at UTC-4, and 06:30 UTC is 01:30
  // again at UTC-5.
  const Case cases[] = {
      {Unix(2024, 1, 15, 12), "2024-01-15 07:00:00.000"},  // winter, UTC-5
      {Unix(2024, 7, 1, 12), "2024-07-01 08:00:00.000"},   // summer, UTC-4
      {Unix(2024, 3, 10, 6, 59), "2024-03-10 01:59:00.000"},
      {Unix(2024, 3, 10, 7, 0), "2024-03-10 03:00:00.000"},  // clocks jump forward
      {Unix(2024, 11, 3, 5, 30), "2024-11-03 01:30:00.000"},
      {Unix(2024, 11, 3, 6, 30), "2024-11-03 01:30:00.000"},  // the repeated hour
  };
  for (const auto& c : cases) {
    DateTime local = TimeUtil::UnixTimeStampToDateTime(static_cast<double>(c.unix_seconds));
    EXPECT_EQ(local.DebugString(), c.local) << c.unix_seconds;
    EXPECT_EQ(local.kind(), DateTimeKind::kLocal);
  }
  // Outside the repeated hour the way back is exact.
  for (int64_t t : {Unix(2024, 1, 15, 12), Unix(2024, 7, 1, 12), Unix(2024, 3, 10, 7)}) {
    EXPECT_EQ(TimeUtil::UnixTimeStampToDateTime(double(t)).ToUnixMillis(), t * 1000);
  }
}

TEST_F(LocalZoneTest, MillionSecondsUsesTheOffsetInForceNow) {
  DeviceClock::SetFixed(Unix(2024, 7, 1, 12) * 1000);
  // The result is not Unix time but the local wall clock as milliseconds, Unix time plus the
  // zone's offset: 4 hours less in July, 5 in January.
  EXPECT_EQ(TimeUtil::GetMillionSeconds(), (Unix(2024, 7, 1, 12) - 4 * 3600) * 1000);
  DeviceClock::SetFixed(Unix(2024, 1, 15, 12) * 1000 + 250);
  EXPECT_EQ(TimeUtil::GetMillionSeconds(), (Unix(2024, 1, 15, 12) - 5 * 3600) * 1000 + 250);
  // Plain Unix seconds: no offset is applied, and the extra 250 ms are dropped.
  EXPECT_EQ(TimeUtil::GetCurrentUnixTimeStamp(), Unix(2024, 1, 15, 12));
}

TEST_F(LocalZoneTest, SameDayUsesLocalCalendar) {
  struct Case {
    int64_t a, b;
    bool same;
  };
  const int64_t local_midnight = Unix(2024, 7, 2, 4);  // 00:00 summer time
  // In the third row 01:00 UTC is 21:00 on 1 July local time and 05:00 UTC is 01:00 on 2 July. In
  // the last row both dates are day 183, as 2024 is a leap year, so the year has to be compared as
  // well.
  const Case cases[] = {
      {local_midnight - 30, local_midnight + 30, false},  // one minute apart, across midnight
      {local_midnight - 3600, local_midnight - 7200, true},
      {Unix(2024, 7, 2, 1), Unix(2024, 7, 2, 5), false},    // same UTC date, other local dates
      {Unix(2023, 7, 2, 12), Unix(2024, 7, 1, 12), false},  // same day of year in two years
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtil::IsSameDay(double(c.a), double(c.b)), c.same) << c.a << " " << c.b;
  }
}

// A week runs from Sunday 08:00 UTC to the next Sunday 07:59:59. It is not tied to the calendar
// year: Sunday 31 December 2023, 09:00, and 6 January 2024 belong together.
TEST(TimeUtilTest, SameWeekTurnsSundayAtEightUtc) {
  auto unix = [](int y, int mo, int d, int h, int mi) {
    return double(DateTime::FromCivil(y, mo, d, h, mi).WallMillis() / 1000);
  };
  struct Case {
    double a, b;
    bool same;
  };
  // 2024-01-07 is a Sunday.
  const Case cases[] = {
      {unix(2024, 1, 7, 7, 59), unix(2024, 1, 7, 8, 0), false},
      {unix(2024, 1, 7, 8, 0), unix(2024, 1, 14, 7, 59), true},
      {unix(2024, 1, 14, 7, 59), unix(2024, 1, 14, 8, 0), false},
      {unix(2024, 1, 10, 12, 0), unix(2024, 1, 13, 23, 0), true},
      {unix(2023, 12, 31, 9, 0), unix(2024, 1, 6, 12, 0), true},  // a week across the new year
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtil::IsSameWeek(c.a, c.b), c.same) << c.a;
}

TEST(TimeUtilTest, CalendarDayComparisons) {
  struct Case {
    DateTime a, b;
    bool later;
    // Signed difference of the dates, a minus b, with the time of day ignored: 23:00 to 08:00 the
    // next morning is 1 day although just 9 hours pass. From 28 February to 1 March 2024 it is 2
    // because of the leap day, negative here since a is the earlier date.
    int64_t days;
  };
  const Case cases[] = {
      {DateTime::FromCivil(2024, 1, 1, 8), DateTime::FromCivil(2023, 12, 31, 23), true, 1},
      {DateTime::FromCivil(2024, 1, 1, 10), DateTime::FromCivil(2023, 12, 31, 22), true, 1},
      {DateTime::FromCivil(2024, 5, 5, 1), DateTime::FromCivil(2024, 5, 5, 23), false, 0},
      {DateTime::FromCivil(2024, 2, 28), DateTime::FromCivil(2024, 3, 1), false, -2},
      {DateTime::FromCivil(2025, 3, 1), DateTime::FromCivil(2024, 2, 29), true, 366},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtil::IsLater(c.a, c.b), c.later) << c.a.DebugString();
    EXPECT_EQ(TimeUtil::CalculateDays(c.a, c.b), c.days) << c.a.DebugString();
  }
  // Hours, by contrast, are real elapsed time with the fraction kept: 23:00 to 01:30 is 2.5.
  EXPECT_DOUBLE_EQ(TimeUtil::CalculateHours(DateTime::FromCivil(2024, 1, 2, 1, 30),
                                            DateTime::FromCivil(2024, 1, 1, 23)),
                   2.5);
}

TEST(TimeUtilTest, DurationAndDateTexts) {
  struct Case {
    std::string got;
    const char* want;
  };
  // The largest unit shown does not roll over: 3600 s stays 60:00 in minutes and seconds, and
  // 360000 s is 100 hours. FormatTime changes from a clock to whole days at 86400 s, and 200000 s,
  // about 2.3 days, is cut to 2. FormatStandardTime adds the hours field once there is a full
  // hour.
  const Case cases[] = {
      {TimeUtil::TimeFormatInMinSec(75), "01:15"},
      {TimeUtil::TimeFormatInMinSec(0), "00:00"},
      {TimeUtil::TimeFormatInMinSec(3600), "60:00"},
      {TimeUtil::TimeFormatInHrsMinSec(3725), "01:02:05"},
      {TimeUtil::TimeFormatInHrsMinSec(360000), "100:00:00"},
      {TimeUtil::TimeFormatInMonthDay(0), "January,1th"},
      {TimeUtil::TimeFormatInYearMonthDay(0), "January,1th,1970"},
      {TimeUtil::TimeFormatInYearMonthDay(1709164800), "February,29th,2024"},
      {TimeUtil::TimeFormatInMonthDay(1704153599), "January,1th"},  // 23:59:59 UTC
      {TimeFormat::FormatTime(86400), "1 day left"},
      {TimeFormat::FormatTime(86399), "23:59:59"},
      {TimeFormat::FormatTime(172800), "2 days left"},
      {TimeFormat::FormatTime(3661), "01:01:01"},
      {TimeFormat::FormatTime(0), "00:00:00"},
      {TimeFormat::FormatTime(59.9), "00:00:59"},
      {TimeFormat::FormatShortTime(5400), "01:30"},
      {TimeFormat::FormatShortTime(200000), "2 days left"},
      {TimeFormat::FormatStandardTime(59), "00:59"},
      {TimeFormat::FormatStandardTime(125), "02:05"},
      {TimeFormat::FormatStandardTime(3725), "01:02:05"},
      {TimeFormat::FormatStandardTime(3599), "59:59"},
      {TimeFormat::FormatStandardTime(90000), "01:00:00"},  // 25 hours: days are not shown
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TimeUtilTest, DateTimeSinceBaseHasNoZone) {
  // The inputs 90.5 and, below, 1704067200.25 are exact in binary, so the milliseconds can be
  // compared as text without rounding trouble.
  DateTime t = TimeFormat::GetDateTimeSince(90.5f);
  EXPECT_EQ(t.DebugString(), "1970-01-01 00:01:30.500");
  EXPECT_EQ(t.kind(), DateTimeKind::kUnspecified);
  DateTime u = TimeUtil::UnixTimeStampToDateTimeUTC(1704067200.25);
  EXPECT_EQ(u.DebugString(), "2024-01-01 00:00:00.250");
  EXPECT_EQ(u.kind(), DateTimeKind::kUtc);
}

TEST(DateTimeTest, CivilFieldsRoundTrip) {
  struct Case {
    int y, m, d, dow, doy;
  };
  // The weekday counts from Sunday as 0, so Thursday 1 January 1970 is 4; the day of the year
  // counts from 1. The rows for 1969 and year 1 lie before the Unix epoch, and the 2024 and 2000
  // rows cover leap years.
  const Case cases[] = {
      {1970, 1, 1, 4, 1},     {2024, 2, 29, 4, 60}, {2024, 12, 31, 2, 366},
      {1969, 12, 31, 3, 365}, {2000, 3, 1, 3, 61},  {1, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    DateTime t = DateTime::FromCivil(c.y, c.m, c.d, 13, 14, 15, 16);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.DayOfWeek(), c.dow) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t.DayOfYear(), c.doy);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 14);
    EXPECT_EQ(t.Second(), 15);
    EXPECT_EQ(t.Millisecond(), 16);
    // Skips the 11 characters of "YYYY-MM-DD ", which relies on the year being padded to four
    // digits, even for year 1.
    EXPECT_EQ(t.Date().DebugString().substr(11), "00:00:00.000");
  }
  // A default-made DateTime is midnight on 1 January of year 1, not the Unix epoch.
  EXPECT_EQ(DateTime(), DateTime::FromCivil(1, 1, 1));
}

}  // namespace
}  // namespace qv
