// The drift bottle state: stars against the capacity, event counting, the pick windows (an hour and
// a local day), free picks per local date, the charge of a pick, messages and their history file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/player/user_items.h"
#include "core/storage/file_store.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/random.h"
#include "services/account/user_session.h"
#include "services/server/activity_detail.h"
#include "social/drift_bottle_manager.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Checks the drift bottle manager and its messages directly, without dialogs, on a frozen clock
// and in a temporary data folder. State lives in three places: the manager instance, the
// preferences and a history file. Setting the data folder, even to the same path, yields a new
// manager, which is how restarts are played. Tests move the clock between calls to cross hour, day
// and month borders, then compare the returned states with what was stored.
int64_t UtcTime(int year, unsigned month, unsigned day, int hour, int minute = 0) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  // 2026-03-10 is day 20,522 after 1970, so at 12:00 the result is 20,522 * 86,400 + 43,200 =
  // 1,773,144,000.
  return date.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60;
}

class DriftBottleTest : public ::testing::Test {
 protected:
  // UTC makes local dates match the times built by UtcTime. The data folder is set before the
  // preferences are cleared, so the clearing applies to the temporary folder, and the fixed seed
  // makes random draws repeat from run to run.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    DataFolder::Set(dir_.path());
    PlayerPrefs::DeleteAll();
    AppGlobals::isTestEvent = false;
    SetNow(UtcTime(2026, 3, 10, 12));
    Random::SetGlobalSeed(7);
  }
  // The preferences are cleared while the temporary folder is still set, then the clock, folder
  // and time zone go back.
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    DeviceClock::Set({});
    DataFolder::Set("");
    unsetenv("TZ");
    tzset();
  }
  static void SetNow(int64_t seconds) { DeviceClock::SetFixed(seconds * 1000); }
  // Runs for seven days from its start. The target is the capacity for stars.
  static std::shared_ptr<ActivityDetail> Event(int64_t start, int target) {
    auto a = std::make_shared<ActivityDetail>();
    a->name = "Drift Bottle";
    a->startTime = start;
    a->endTime = start + 7 * 86400;
    a->targets.emplace_back(target, 0, 0);
    return a;
  }
  // Asks for the instance on each call. A reference kept across DataFolder::Set could point to the
  // manager that was replaced.
  DriftBottleManager& M() { return DriftBottleManager::Instance(); }
  test::TempFolder dir_;
};

TEST_F(DriftBottleTest, StarsStopAtTheCapacityAndCountWhatWasAdded) {
  const int64_t start = UtcTime(2026, 3, 9, 0);
  M().SetEventDetail(Event(start, 50));
  // With a capacity of 50, adding 5 to 48 stores 50 and reports 2, and adding 3 more reports 0.
  // AddStarsCount tells what the last call added, not a total.
  struct Step {
    int add, stars, added;
  } steps[] = {{40, 40, 40}, {8, 48, 8}, {5, 50, 2}, {3, 50, 0}};
  for (const Step& s : steps) {
    M().AddStars(s.add);
    EXPECT_EQ(M().Stars, s.stars) << "after adding " << s.add;
    EXPECT_EQ(M().AddStarsCount, s.added) << "after adding " << s.add;
  }
  EXPECT_TRUE(M().IsFull());
  EXPECT_EQ(PrefsStore::GetInt("drift_bottle_stars", 0), 50);
  // The stars survive a restart: a new manager reads them back.
  PlayerPrefs::Save();
  // Setting the same path again brings in the new manager. The save comes first so that the stars
  // are on disk for it.
  DataFolder::Set(dir_.path());
  EXPECT_EQ(M().Stars, 50);
  M().ResetStars();
  // The default of -1 shows that a 0 was stored and the key not merely removed.
  EXPECT_EQ(PrefsStore::GetInt("drift_bottle_stars", -1), 0);
}

TEST_F(DriftBottleTest, NoStarsGoInWhileNoEventRuns) {
  M().AddStars(5);
  EXPECT_EQ(M().Stars, 0);
  EXPECT_EQ(M().AddStarsCount, 0);
  EXPECT_EQ(M().maxCapacity(), 50) << "without an event";
  // An event that has ended takes no stars either; the test switch lets them in.
  M().SetEventDetail(Event(UtcTime(2026, 2, 1, 0), 30));
  M().AddStars(5);
  EXPECT_EQ(M().Stars, 0);
  AppGlobals::isTestEvent = true;
  M().AddStars(5);
  EXPECT_EQ(M().Stars, 5);
  AppGlobals::isTestEvent = false;
}

TEST_F(DriftBottleTest, FullWithoutAnEventFromFiftyStars) {
  for (int stars : {49, 50}) {
    // Written straight to the preferences, since AddStars takes nothing without an event. The new
    // manager then reads the value, and 50 is the capacity that applies here.
    PrefsStore::SetInt("drift_bottle_stars", stars);
    PlayerPrefs::Save();
    DataFolder::Set(dir_.path());
    EXPECT_EQ(M().IsFull(), stars >= 50) << stars;
  }
}

// The start time identifies an event: the same start given twice counts once. A new one raises the
// count and brings its own capacity, while the 12 stars carry over.
TEST_F(DriftBottleTest, EachNewStartTimeCountsAnEventAndKeepsTheStars) {
  const int64_t first = UtcTime(2026, 3, 9, 0), second = UtcTime(2026, 3, 10, 0);
  M().SetEventDetail(Event(first, 50));
  M().AddStars(12);
  EXPECT_EQ(PrefsStore::GetInt("bottle_event_count", 0), 1);
  EXPECT_FALSE(M().IsCanToChangWebImage());
  M().SetEventDetail(Event(first, 50));
  EXPECT_EQ(PrefsStore::GetInt("bottle_event_count", 0), 1) << "the same start again";
  M().SetEventDetail(Event(second, 20));
  EXPECT_EQ(PrefsStore::GetInt("bottle_event_count", 0), 2);
  EXPECT_EQ(PrefsStore::GetInt("bottle_event_start_time", 0), static_cast<int>(second));
  // False while one event had been counted, true after the second.
  EXPECT_TRUE(M().IsCanToChangWebImage());
  EXPECT_EQ(M().Stars, 12);
  EXPECT_EQ(M().maxCapacity(), 20);
  M().SetEventDetail(nullptr);
  EXPECT_EQ(M().maxCapacity(), 20) << "none is ignored";
}

// States below 1 allow a pick: -1 opens a new day, -2 a new hour, and 0 falls inside both windows.
// State 1 means the hour's 5 picks are used up.
TEST_F(DriftBottleTest, PickWindowsOfAnHourAndADay) {
  const int64_t t0 = UtcTime(2026, 3, 10, 9);
  SetNow(t0);
  // state before each pick, and the time of the pick
  struct Pick {
    int64_t at;
    int state;
  } picks[] = {
      {t0, -1},      {t0 + 60, 0},   {t0 + 120, 0},   {t0 + 180, 0},
      {t0 + 240, 0}, {t0 + 3599, 1}, {t0 + 3600, -2}, {t0 + 3700, 0},
  };
  for (const Pick& p : picks) {
    SetNow(p.at);
    // Read before the pick, because the pick itself changes the counts and may open a window.
    const int state = M().PickLimitState();
    EXPECT_EQ(state, p.state) << "at +" << p.at - t0;
    if (state < 1) M().PickBottle();
  }
  // Eight attempts with one refused make 7 for the day. The new hour holds the picks at +3600 and
  // +3700, and its start stays at the first of them.
  EXPECT_EQ(DriftBottleManager::pickCountOfDay(), 7);
  EXPECT_EQ(DriftBottleManager::pickCountOfHour(), 2);
  EXPECT_EQ(DriftBottleManager::LastLimitPickTimeOfHour(), static_cast<int>(t0 + 3600));
  EXPECT_EQ(DriftBottleManager::LastLimitPickTimeOfDay(), static_cast<int>(t0));
}

TEST_F(DriftBottleTest, TheDayLimitHoldsUntilTheDayOfTheMonthChanges) {
  const int64_t t0 = UtcTime(2026, 3, 5, 1);
  SetNow(t0);
  for (int i = 0; i < 20; ++i) {
    // One pick an hour from 01:00 to 20:00 never reaches the hour limit, so the day limit of 20 is
    // met alone.
    SetNow(t0 + i * 3600);
    ASSERT_LT(M().PickLimitState(), 1) << "pick " << i;
    M().PickBottle();
  }
  SetNow(t0 + 20 * 3600);
  // At 21:00 a new hour would be due as well, but the used-up day decides: the state is 2, not -2.
  EXPECT_EQ(M().PickLimitState(), 2);
  struct Case {
    int64_t at;
    int state;
  } cases[] = {
      {UtcTime(2026, 3, 5, 23, 59), 2},
      {UtcTime(2026, 3, 6, 0), -1},
      // The whole date counts: the 5th of the next month opens a new day.
      {UtcTime(2026, 4, 5, 12), -1},
      {UtcTime(2027, 3, 5, 12), -1},
  };
  // No picks are made here, so every case is judged against the same stored day.
  for (const Case& c : cases) {
    SetNow(c.at);
    EXPECT_EQ(M().PickLimitState(), c.state) << c.at;
  }
}

TEST_F(DriftBottleTest, TheFirstPickEverOpensADayOnTheFirstOfAMonthToo) {
  // All stored values 0: unix time 0 fell on the 1st, which must not pass for today's window.
  const int64_t first = UtcTime(2026, 3, 1, 12);
  SetNow(first);
  EXPECT_EQ(M().PickLimitState(), -1);
  M().PickBottle();
  // The window now starts at the present time, so later picks on this date count towards it.
  EXPECT_EQ(DriftBottleManager::LastLimitPickTimeOfDay(), static_cast<int>(first));
  EXPECT_EQ(DriftBottleManager::pickCountOfDay(), 1);
}

TEST_F(DriftBottleTest, FreePicksAreCountedPerLocalDate) {
  // Three minus the uses, with no floor at 0: after four uses the result is -1.
  const int expected_residue[] = {3, 2, 1, 0, -1};
  for (int uses = 0; uses < 5; ++uses) {
    EXPECT_EQ(DriftBottleManager::IsHasFreePickChance(20260305), uses < 3) << uses;
    EXPECT_EQ(DriftBottleManager::GetFreePickOfDayResidue(20260305), expected_residue[uses]);
    // Uses are recorded past the free ones too, which is why the stored count ends at 5.
    DriftBottleManager::RecordFreePickChance(20260305);
  }
  EXPECT_TRUE(DriftBottleManager::IsHasFreePickChance(20260306)) << "each day has its own key";
  EXPECT_EQ(PrefsStore::GetInt("free_pick_20260305", 0), 5);
  SetNow(UtcTime(2026, 3, 5, 8));
  // The date as one number, year * 10000 + month * 100 + day.
  EXPECT_EQ(DriftBottleManager::Today(), 20260305);
}

// A pick costs 50 coins once the three free ones are used. Paid picks raise the day's use count
// too, while a forced pick changes neither the count nor the coins.
TEST_F(DriftBottleTest, PicksAreChargedWhenTheirAnswerComes) {
  // Each row: a pick's situation, then what it leaves behind.
  struct Case {
    const char* name;
    int usesBefore;  // today's key
    int credits;
    bool isForce;
    bool canPay;  // the pick may go ahead (else the shop opens)
    int usesAfter;
    int creditsAfter;
  } cases[] = {
      {"first free pick", 0, 0, false, true, 1, 0},
      {"last free pick with no coins", 2, 0, false, true, 3, 0},
      {"paid pick", 3, 120, false, true, 4, 70},
      {"paid pick with the exact price", 5, 50, false, true, 6, 0},
      {"no free pick and 49 coins", 3, 49, false, false, 3, 49},
      {"the pick after a sent bottle", 3, 10, true, true, 3, 10},
  };
  SetNow(UtcTime(2026, 3, 5, 8));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsStore::SetInt("free_pick_20260305", c.usesBefore);
    UserItems::SetAmount(UserItems::credit(), c.credits, false, false);
    // Settled before the charge, because the charge records a use: at 2 uses the pick is free, and
    // afterwards the count is 3.
    const bool isFree = DriftBottleManager::IsHasFreePickChance(DriftBottleManager::Today());
    const bool canPay = c.isForce || DriftBottleManager::CanPayPick(isFree);
    EXPECT_EQ(canPay, c.canPay);
    // Runs only for a pick that may go ahead, so with 49 coins both the coins and the count stay
    // as they were.
    if (canPay) DriftBottleManager::ChargePick(c.isForce, isFree);
    EXPECT_EQ(PrefsStore::GetInt("free_pick_20260305", 0), c.usesAfter);
    EXPECT_EQ(UserItems::GetCredits(), c.creditsAfter);
  }
}

// The key holds year, month and day, so 5 April starts with no uses although 5 March used all its
// free picks.
TEST_F(DriftBottleTest, TodaysFreePicksComeBackTomorrowAndOnTheSameDayNextMonth) {
  SetNow(UtcTime(2026, 3, 5, 8));
  UserItems::SetAmount(UserItems::credit(), 0, false, false);
  for (int i = 0; i < DriftBottleManager::kFreePicksPerDay; ++i) {
    ASSERT_TRUE(DriftBottleManager::IsHasFreePickChance(DriftBottleManager::Today()));
    DriftBottleManager::ChargePick(false, true);
  }
  struct Case {
    int64_t at;
    bool free;
  } cases[] = {
      {UtcTime(2026, 3, 5, 23, 59), false},
      {UtcTime(2026, 3, 6, 0), true},
      {UtcTime(2026, 4, 5, 9), true},
  };
  for (const Case& c : cases) {
    SetNow(c.at);
    EXPECT_EQ(DriftBottleManager::IsHasFreePickChance(DriftBottleManager::Today()), c.free) << c.at;
  }
}

TEST_F(DriftBottleTest, EveryEventBottlePictureIsPackagedAndEachEventKeepsItsOwn) {
  const BottleAssetManager& assets = BottleAssetManager::Instance();
  // With a single picture, two events could not have different ones, as the last check demands.
  ASSERT_GE(assets.bottleSprites.size(), 2u);
  for (const std::string& sprite : assets.bottleSprites) {
    // The list holds paths below the assets folder without the extension.
    EXPECT_TRUE(std::filesystem::exists(std::string(QUORVEL_ASSETS_DIR) + "/" + sprite + ".png"))
        << sprite;
  }
  const int64_t start = UtcTime(2026, 3, 9, 0);
  EXPECT_EQ(assets.SpriteForEvent(start), assets.SpriteForEvent(start)) << "the same event";
  EXPECT_NE(assets.SpriteForEvent(start), assets.SpriteForEvent(start + 1)) << "the next one";
}

TEST_F(DriftBottleTest, MessagesReadFromRepliesAndWriteTheirJsonForm) {
  // The explicit string_view selects the text form of Parse; other tests pass it a JsonNode.
  auto m = DriftBottleMessage::Parse(std::string_view(
      R"({"code":0,"data":{"messageInfo":{"id":7,"time":1700000000,"country":"NZ",
          "message":"hi <b>there</b>","userId":"42"}}})"));
  ASSERT_TRUE(m->userInfo);
  EXPECT_EQ(m->userInfo->Id, "42");
  EXPECT_EQ(m->id, 7);
  EXPECT_EQ(m->region, "NZ");
  EXPECT_EQ(m->message, "hi <b>there</b>");
  // The writing form keeps the messageInfo wrapper but not code and data, and puts the user's id
  // back under userId.
  EXPECT_EQ(m->ConvertToJson().ToString(),
            R"({"messageInfo":{"id":7,"time":1700000000,"country":"NZ",)"
            R"("message":"hi <b>there</b>","userId":"42"}})");
  // Missing or malformed parts: numbers read 0, texts are absent, a local message stands in.
  auto odd = DriftBottleMessage::Parse(std::string_view(R"({"data":{"messageInfo":{"id":"x"}}})"));
  EXPECT_EQ(odd->id, 0);
  EXPECT_FALSE(odd->region);
  EXPECT_FALSE(odd->userInfo);
  for (const char* reply : {R"({"data":{}})", R"({"code":0})", "not json"}) {
    auto local = DriftBottleMessage::Parse(std::string_view(reply));
    EXPECT_FALSE(local->userInfo) << reply;
    // Local messages take ids from kLocalIdBase downwards and carry no user, so both signs tell
    // them from a server message.
    EXPECT_LE(local->id, DriftBottleManager::kLocalIdBase) << reply;
    EXPECT_FALSE(local->message.empty()) << reply;
  }
}

TEST_F(DriftBottleTest, LocalMessagesUseEveryTextBeforeRepeatingOne) {
  const JsonNode doc = JsonNode::Parse(*Resources::Text("Config/drift_bottle_context"));
  const int count = static_cast<int>(doc["content"].Count());
  // With one text, the check against repeats would prove nothing.
  ASSERT_GE(count, 2);
  const int64_t now = UtcTime(2026, 3, 10, 12);
  std::set<int> ids;
  for (int i = 0; i < count; ++i) {
    // An empty object has no messageInfo, which makes Parse choose a local text.
    auto local = DriftBottleMessage::Parse(JsonNode::Object());
    ids.insert(local->id);
    ASSERT_LE(local->id, DriftBottleManager::kLocalIdBase) << "clear of the server's ids";
    EXPECT_EQ(
        local->message,
        doc["content"][static_cast<size_t>(DriftBottleManager::kLocalIdBase - local->id)].Value());
    // The time is set back by at least one day and by less than five (432,000 seconds).
    EXPECT_GE(now - local->timeStamp, 86400);
    EXPECT_LT(now - local->timeStamp, 432000);
  }
  EXPECT_EQ(static_cast<int>(ids.size()), count) << "no text twice before all were used";
  EXPECT_EQ(static_cast<int>(PrefsStore::GetIntList("drift_bottle_cache")->size()), count);
  // Then any text may come again.
  EXPECT_LE(DriftBottleMessage::Parse(JsonNode::Object())->id, DriftBottleManager::kLocalIdBase);
  // The list of used texts goes on growing after all have been shown, rather than starting again.
  EXPECT_EQ(static_cast<int>(PrefsStore::GetIntList("drift_bottle_cache")->size()), count + 1);
}

TEST_F(DriftBottleTest, HistoryStartsWithTheDefaultsAndIsRewrittenOnEachMessage) {
  const auto defaults = M().defaultMessages();
  // The checks below read the first default, so an empty list has to end the test here.
  ASSERT_FALSE(defaults.empty());
  EXPECT_EQ(M().HistoryMessages().size(), defaults.size());
  // Defaults count as known from the start, although none was ever recorded.
  EXPECT_FALSE(M().IsNewMessage(*defaults[0]));
  auto m = DriftBottleMessage::Parse(
      std::string_view(R"({"data":{"messageInfo":{"id":9,"message":"ahoy","userId":"3"}}})"));
  EXPECT_TRUE(M().IsNewMessage(*m));
  M().RecordNewMessage(m);
  EXPECT_EQ(DriftBottleManager::LoadLastMessageId(), 9);
  std::string text;
  ASSERT_TRUE(FileStore::LoadString(M().historyPath(), text));
  JsonNode saved = JsonNode::Parse(text);
  // The file holds the whole history, defaults included, and the new message comes last, at index
  // defaults.size().
  ASSERT_EQ(saved.Count(), defaults.size() + 1);
  EXPECT_EQ(saved[defaults.size()]["messageInfo"]["message"].Value(), "ahoy");
  // Read marks by id.
  EXPECT_FALSE(DriftBottleManager::IsReadMessage(*m));
  DriftBottleManager::ReadMessage(*m);
  EXPECT_TRUE(DriftBottleManager::IsReadMessage(*m));
}

// An old file takes precedence, even over a current one. If it can't be used, it is moved aside
// and the current file is read, or the defaults if there is none. A current file that is no list
// gives an empty history, not the defaults.
TEST_F(DriftBottleTest, HistoryFilesOfEveryShape) {
  const std::string one =
      R"([{"messageInfo":{"id":5,"time":1,"country":"","message":"old","userId":"8"}}])";
  struct Case {
    const char* name;
    std::optional<std::string> old_file, file;
    std::vector<std::string> expected;  // texts; "*" the defaults
    bool keptAside;                     // the old file is put aside, not read
  } cases[] = {
      {"no files", std::nullopt, std::nullopt, {"*"}, false},
      {"old file moves", one, std::nullopt, {"old"}, false},
      {"old file replaces the new one", one, std::string("[]"), {"old"}, false},
      {"damaged old file is put aside", std::string("{oops"), std::nullopt, {"*"}, true},
      {"old file that is no list is put aside", std::string(R"({"a":1})"), one, {"old"}, true},
      {"not a list", std::nullopt, std::string(R"({"a":1})"), {}, false},
      {"current file", std::nullopt, one, {"old"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder::Set(dir_.path());  // a fresh manager
    // Clears what the previous case left, so a case without a current file really starts without
    // one.
    std::filesystem::remove(M().historyPath());
    if (c.old_file) {
      ASSERT_TRUE(FileStore::SaveString(M().oldHistoryPath(), *c.old_file));
    }
    if (c.file) {
      ASSERT_TRUE(FileStore::SaveString(M().historyPath(), *c.file));
    }
    std::vector<std::string> texts;
    // HistoryMessages does the reading and the moving, so both files must be in place before this
    // call.
    for (const auto& m : M().HistoryMessages()) texts.push_back(m->message);
    std::vector<std::string> expected;
    for (const std::string& e : c.expected) {
      // Expanded from the manager's own defaults, so the table needs no copy of their texts.
      if (e == "*") {
        for (const auto& d : M().defaultMessages()) expected.push_back(d->message);
      } else {
        expected.push_back(e);
      }
    }
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(std::filesystem::exists(M().oldHistoryPath())) << "the old file always goes";
    EXPECT_EQ(std::filesystem::exists(M().DamagedOldHistoryPath()), c.keptAside);
    if (c.keptAside) {
      std::string kept;
      ASSERT_TRUE(FileStore::LoadString(M().DamagedOldHistoryPath(), kept));
      // Putting the file aside must not alter its content, so the damaged text can still be
      // recovered.
      EXPECT_EQ(kept, *c.old_file) << "kept as it was";
    }
    // Removed so that the next case's check for a file put aside doesn't find this one.
    std::filesystem::remove(M().DamagedOldHistoryPath());
  }
}

}  // namespace
}  // namespace qv
