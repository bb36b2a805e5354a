/*
 * Checks PrefsStore, the typed layer over PlayerPrefs, from two sides: what a value looks like
 * once stored, and which stored values a reader accepts. Tests often write through one class and
 * read through the other, so the stored form itself is pinned down. Setters change memory only;
 * Save or SaveIfChanged marks the store, and Flush makes sure the file is written. Date tests
 * depend on process-wide state, so they switch the time zone, the server clock port or the device
 * clock for a limited stretch.
 */
#include "core/storage/prefs_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/ports.h"
#include "engine/scene/clock.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/log.h"
#include "engine/util/port.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using DateTime = PrefsStore::DateTime;
using std::chrono::seconds;

void Quiet(LogLevel, const std::string&) {}

// 1970-based seconds of a UTC calendar time.
DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
  // timegm reads the fields as UTC whatever TZ says, so expected instants stay right inside a
  // ScopedZone, where mktime would shift them. Years count from 1900 and months from 0: March 2024
  // is 124 and 2.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return DateTime(seconds(::timegm(&tm)));
}

// The C library may quietly treat an unknown zone name as UTC, which would make the expected local
// times wrong, so callers skip when the data is absent.
bool HaveZone(const char* name) {
  return std::filesystem::exists(std::string("/usr/share/zoneinfo/") + name);
}

// Switches the process time zone for one test.
class ScopedZone {
 public:
  explicit ScopedZone(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedZone() {
    // An unset TZ means the system's zone while an empty one can mean UTC, so the two are restored
    // differently. As a destructor this also runs when a failed ASSERT leaves the test early.
    if (had_)
      ::setenv("TZ", old_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::Set(tmp_.path());
    Log::SetSink(&Quiet);
  }
  void TearDown() override {
    DeviceClock::Set(nullptr);
    Log::SetSink(nullptr);
    DataFolder::Set("");
  }
  test::TempFolder tmp_;
};

TEST_F(PrefsStoreTest, ThePeriodicSaveWritesOnlyAfterAChange) {
  const std::string file = tmp_.Join(PlayerPrefs::kFileName);
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PrefsStore::SaveIfChanged());
  EXPECT_FALSE(std::filesystem::exists(file)) << "a save only marks the store; the writer writes";
  ASSERT_TRUE(PrefsStore::Flush());
  ASSERT_TRUE(std::filesystem::exists(file));
  // Deleting the file turns it into a probe: if it is there again after a Flush, something was
  // written. SaveIfChanged returns true even with nothing to do, so its result does not tell
  // whether a write follows.
  std::filesystem::remove(file);
  EXPECT_TRUE(PrefsStore::SaveIfChanged());
  ASSERT_TRUE(PrefsStore::Flush());
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";
  PlayerPrefs::SetInt("a", 2);
  EXPECT_TRUE(PrefsStore::SaveIfChanged());
  ASSERT_TRUE(PrefsStore::Flush());
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
  EXPECT_TRUE(PrefsStore::Save()) << "an explicit save always writes";
  ASSERT_TRUE(PrefsStore::Flush());
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PrefsStoreTest, BoolIsTrueOnlyForTheInt1) {
  struct Case {
    const char* what;
    void (*store)();
    bool default_value;
    bool expected;
  } cases[] = {
      {"absent, default true", [] {}, true, true},
      {"absent, default false", [] {}, false, false},
      {"int 1", [] { PlayerPrefs::SetInt("b", 1); }, false, true},
      {"int 2", [] { PlayerPrefs::SetInt("b", 2); }, true, false},
      {"int 0", [] { PlayerPrefs::SetInt("b", 0); }, true, false},
      {"int -1", [] { PlayerPrefs::SetInt("b", -1); }, true, false},
      {"text 1", [] { PlayerPrefs::SetString("b", "1"); }, true, false},
      {"float 1", [] { PlayerPrefs::SetFloat("b", 1.0f); }, true, false},
  };
  // The rows share one key, hence the DeleteAll. The default counts only for an absent key: an int
  // 2 gives false even with a default of true, and so do the text "1" and the float 1.
  for (const Case& c : cases) {
    PrefsStore::DeleteAll();
    c.store();
    EXPECT_EQ(PrefsStore::GetBool("b", c.default_value), c.expected) << c.what;
  }
  PrefsStore::SetBool("b", true);
  EXPECT_EQ(PlayerPrefs::GetInt("b", -1), 1);
  PrefsStore::SetBool("b", false);
  EXPECT_EQ(PlayerPrefs::GetInt("b", -1), 0);
}

TEST_F(PrefsStoreTest, AddIntTable) {
  struct Case {
    const char* what;
    void (*store)();
    int delta;
    int expected;
  } cases[] = {
      {"absent key stores the delta", [] {}, 5, 5},
      {"3 - 1", [] { PlayerPrefs::SetInt("n", 3); }, -1, 2},
      {"text is replaced", [] { PlayerPrefs::SetString("n", "7"); }, 4, 4},
      {"no wrap past the top", [] { PlayerPrefs::SetInt("n", INT_MAX); }, 1, INT_MAX},
      {"no wrap past the bottom", [] { PlayerPrefs::SetInt("n", INT_MIN + 1); }, -5, INT_MIN},
  };
  // The sum stops at the int limits: INT_MAX + 1 stays INT_MAX, and INT_MIN + 1 - 5 ends at
  // INT_MIN. A stored text counts as 0, so "7" plus 4 gives 4, not 11. No row expects -99, so that
  // default would expose a missing key.
  for (const Case& c : cases) {
    PrefsStore::DeleteAll();
    c.store();
    PrefsStore::AddInt("n", c.delta);
    EXPECT_EQ(PrefsStore::GetInt("n", -99), c.expected) << c.what;
  }
}

TEST_F(PrefsStoreTest, IntListsAreCommaJoinedAndNeverEmpty) {
  PrefsStore::SetIntList("l", {3, 15, 7});
  EXPECT_EQ(PlayerPrefs::GetString("l", ""), "3,15,7");
  EXPECT_EQ(PrefsStore::GetIntList("l"), (std::vector<int>{3, 15, 7}));
  PrefsStore::SetIntList("l", {-1});
  EXPECT_EQ(PlayerPrefs::GetString("l", ""), "-1");

  // An empty list removes the key, because an empty text would read back as a format error. The
  // flag below starts as true to show that the reader resets it.
  PrefsStore::SetIntList("l", {});
  EXPECT_FALSE(PrefsStore::HasKey("l"));
  bool error = true;
  EXPECT_EQ(PrefsStore::GetIntList("l", &error), std::nullopt);
  EXPECT_FALSE(error) << "absent is not a format error";
}

TEST_F(PrefsStoreTest, IntListReadingTable) {
  struct Case {
    const char* stored;
    std::optional<std::vector<int>> expected;  // nullopt: a format error
  } cases[] = {
      {"3,15,7", std::vector<int>{3, 15, 7}},
      {"42", std::vector<int>{42}},
      {"-1,0,+2", std::vector<int>{-1, 0, 2}},
      {" 4 , 5", std::vector<int>{4, 5}},
      {"2147483647,-2147483648", std::vector<int>{INT_MAX, INT_MIN}},
      {"", std::nullopt},
      {"3,,7", std::nullopt},
      {"1,2,", std::nullopt},
      {",1", std::nullopt},
      {"3,a", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"1 2", std::nullopt},
  };
  // One bad item rejects the whole list: "3,,7" yields nothing rather than 3 and 7. Spaces around
  // an item are accepted, but "1 2" is not one number, and 2147483648 is one past INT_MAX. A
  // failed read must leave the stored text alone.
  for (const Case& c : cases) {
    PlayerPrefs::SetString("l", c.stored);
    bool error = false;
    EXPECT_EQ(PrefsStore::GetIntList("l", &error), c.expected) << "'" << c.stored << "'";
    EXPECT_EQ(error, !c.expected.has_value()) << "'" << c.stored << "'";
    EXPECT_EQ(PlayerPrefs::GetString("l", "gone"), c.stored) << "the text must stay stored";
  }
  PlayerPrefs::SetInt("l", 3);
  bool error = false;
  EXPECT_EQ(PrefsStore::GetIntList("l", &error), std::nullopt);
  EXPECT_TRUE(error);
}

TEST_F(PrefsStoreTest, DateTimeTextUsesTheFixedPatternInLocalTime) {
  if (!HaveZone("America/New_York")) GTEST_SKIP() << "no time zone data";
  struct Case {
    const char* zone;
    DateTime instant;
    const char* text;
  } cases[] = {
      {"UTC0", Utc(2024, 3, 5, 14, 7, 9), "03/05/2024 14:07:09"},
      {"America/New_York", Utc(2024, 3, 5, 14, 7, 9), "03/05/2024 09:07:09"},
      // Summer time follows the zone's rules for that date, not a fixed offset.
      {"America/New_York", Utc(2024, 7, 1, 12, 0, 0), "07/01/2024 08:00:00"},
      {"Europe/Berlin", Utc(2024, 12, 31, 23, 30, 0), "01/01/2025 00:30:00"},
      {"Asia/Kolkata", Utc(2024, 1, 1, 0, 0, 0), "01/01/2024 05:30:00"},
  };
  for (const Case& c : cases) {
    // Writing and reading must share the zone because the text carries none: 14:07:09 UTC is
    // stored as 09:07:09 in New York in March, and read elsewhere that text would name another
    // moment.
    ScopedZone zone(c.zone);
    PrefsStore::SetDateTime("d", c.instant);
    EXPECT_EQ(PlayerPrefs::GetString("d", ""), c.text) << c.zone;
    EXPECT_EQ(PrefsStore::GetDateTime("d"), c.instant) << c.zone;
  }
}

TEST_F(PrefsStoreTest, DateTimeRoundTripsToTheSecondAcrossZones) {
  // Covers awkward offsets: Kolkata is 5:30 ahead of UTC, Chatham's offset has a 45-minute part,
  // and Lord Howe moves its clocks by only half an hour.
  const char* zones[] = {"UTC0",         "America/New_York",    "Europe/Berlin",
                         "Asia/Kolkata", "Australia/Lord_Howe", "Pacific/Chatham"};
  for (const char* name : zones) {
    if (std::string(name) != "UTC0" && !HaveZone(name)) continue;
    ScopedZone zone(name);
    // Every half hour across a whole year, summer-time changes included.
    for (int64_t t = Utc(2024, 1, 1, 0, 0, 0).time_since_epoch().count();
         t < Utc(2025, 1, 1, 0, 0, 0).time_since_epoch().count(); t += 1799) {
      // A step of 1799 seconds is one short of half an hour, so the seconds change as well:
      // 00:00:00, 00:29:59, 00:59:58.
      DateTime instant{seconds(t)};
      std::string text = PrefsStore::FormatDateTime(instant);
      std::optional<DateTime> back = PrefsStore::ParseDateTime(text);
      ASSERT_TRUE(back) << name << " " << text;
      // The wall-clock text always comes back the same; the instant too, except in the hour that
      // a zone repeats when summer time ends, where the text alone cannot tell the two apart.
      ASSERT_EQ(PrefsStore::FormatDateTime(*back), text) << name;
      // In a repeated hour the reader may settle on either pass, so it can be off by the length of
      // the clock change, at most 3600 seconds in these zones.
      if (*back != instant) {
        ASSERT_LE(std::abs((*back - instant).count()), 3600) << name << " " << text;
      }
    }
  }
}

TEST_F(PrefsStoreTest, DateTimeReaderTable) {
  if (!HaveZone("Europe/Berlin")) GTEST_SKIP() << "no time zone data";
  ScopedZone zone("Europe/Berlin");  // +1 in winter, +2 in summer
  // Slashes mean month first unless that is impossible: 03/05 is 5 March, 25/12 is 25 December,
  // and 13/13 fails both ways. Dots and dashes mean day first when the year comes last. Text with
  // its own offset ignores the local zone, so 14:07:09.123+05:30 becomes 08:37:09 UTC, without the
  // fraction. A date alone means local midnight, in a Berlin winter 23:00 UTC the day before.
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  } cases[] = {
      {"03/05/2024 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"07/01/2024 14:07:09", Utc(2024, 7, 1, 12, 7, 9)},
      {"  03/05/2024 14:07:09 ", Utc(2024, 3, 5, 13, 7, 9)},
      {"3/5/2024 2:07:09 PM", Utc(2024, 3, 5, 13, 7, 9)},
      {"3/5/2024 12:00:00 AM", Utc(2024, 3, 4, 23, 0, 0)},
      {"3/5/2024 12:30 pm", Utc(2024, 3, 5, 11, 30, 0)},
      {"3/5/2024", Utc(2024, 3, 4, 23, 0, 0)},
      {"25/12/2024 18:30:00", Utc(2024, 12, 25, 17, 30, 0)},
      {"05.03.2024 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"05-03-2024 14:07", Utc(2024, 3, 5, 13, 7, 0)},
      {"2024/03/05 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"2024-03-05T14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"2024-03-05 14:07:09", Utc(2024, 3, 5, 13, 7, 9)},
      {"2024-03-05T14:07:09Z", Utc(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05T14:07:09.123+05:30", Utc(2024, 3, 5, 8, 37, 9)},
      {"2024-03-05T14:07:09-0800", Utc(2024, 3, 5, 22, 7, 9)},
      {"2024-03-05", Utc(2024, 3, 4, 23, 0, 0)},
      {"02/29/2024 00:00:00", Utc(2024, 2, 28, 23, 0, 0)},
      {"", std::nullopt},
      {"not a date", std::nullopt},
      {"13/13/2024 10:00:00", std::nullopt},
      {"02/30/2024 10:00:00", std::nullopt},
      {"02/29/2023 10:00:00", std::nullopt},
      {"03/05/2024 25:00:00", std::nullopt},
      {"03/05/2024 14:60:00", std::nullopt},
      {"03/05/2024 13:00 PM", std::nullopt},
      {"03/05/2024 14:07:09 tomorrow", std::nullopt},
      {"3/5/24 14:07", std::nullopt},
      {"2024-03-05T14:07:09+25:00", std::nullopt},
      {"2024-13-01", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrefsStore::ParseDateTime(c.text), c.expected) << "'" << c.text << "'";
  }
}

TEST_F(PrefsStoreTest, GetDateTimeFallsBackToDefaultThenServerTime) {
  DateTime server = Utc(2030, 1, 2, 3, 4, 5);
  DateTime fallback = Utc(2001, 1, 1, 0, 0, 0);
  {
    ScopedPort serverNow(core::ports().serverNow, [server] { return server; });
    EXPECT_EQ(PrefsStore::GetDateTime("missing"), server);
    EXPECT_EQ(PrefsStore::GetDateTime("missing", fallback), fallback);

    // Unreadable text counts as absent and stays stored.
    PlayerPrefs::SetString("d", "not a date");
    EXPECT_EQ(PrefsStore::GetDateTime("d", fallback), fallback);
    EXPECT_EQ(PrefsStore::GetDateTime("d"), server);
    EXPECT_EQ(PlayerPrefs::GetString("d", ""), "not a date");
    PlayerPrefs::SetInt("d", 5);
    EXPECT_EQ(PrefsStore::GetDateTime("d", fallback), fallback);

    PrefsStore::SetDateTime("d", Utc(2024, 3, 5, 14, 7, 9));
    // Setting no date deletes the key, which leaves "d" absent for the device clock check below.
    PrefsStore::SetDateTime("d", std::nullopt);
    EXPECT_FALSE(PrefsStore::HasKey("d"));
  }

  // Without a server clock, the device clock answers.
  DeviceClock::SetFixed(1700000000123);
  // The device clock is set in milliseconds; 1700000000123 is cut to 1700000000 whole seconds.
  EXPECT_EQ(PrefsStore::GetDateTime("d"), DateTime(seconds(1700000000)));
}

TEST_F(PrefsStoreTest, SettersDoNotSaveAndSaveWritesEverything) {
  PrefsStore::SetInt("i", 1);
  PrefsStore::SetFloat("f", 0.5f);
  PrefsStore::SetString("s", "x");
  PrefsStore::SetBool("b", true);
  PrefsStore::SetIntList("l", {1, 2});
  PrefsStore::ClearTabOpenRecord();
  std::string file = PlayerPrefs::FilePath();
  EXPECT_FALSE(AtomicFile::Exists(file));
  ASSERT_TRUE(PrefsStore::Save());
  // No Flush comes between Save and Load, so a Load right after a Save must still see the saved
  // values.
  PlayerPrefs::Load();
  EXPECT_EQ(PrefsStore::GetInt("i", 0), 1);
  EXPECT_EQ(PrefsStore::GetFloat("f", 0), 0.5f);
  EXPECT_EQ(PrefsStore::GetString("s", ""), "x");
  EXPECT_TRUE(PrefsStore::GetBool("b", false));
  EXPECT_EQ(PrefsStore::GetIntList("l"), (std::vector<int>{1, 2}));
  EXPECT_EQ(PlayerPrefs::KindOf("is_entered_tab_shop"), PlayerPrefs::Kind::kInt);
  EXPECT_EQ(PrefsStore::GetInt("is_entered_tab_shop", -1), 0);
  EXPECT_EQ(PrefsStore::GetInt("is_entered_tab_ranking", -1), 0);
  PrefsStore::DeleteKey("i");
  EXPECT_EQ(PrefsStore::GetInt("i", 9), 9);
}

}  // namespace
}  // namespace qv
