/*
 * Checks the stored history of played levels and the averages and decisions drawn from it. Most
 * tests write a made-up list to the record file and let OnInit read it, so loading is covered
 * along with the calculation; others play a level through the stats recorder and look at what was
 * saved. Results depend on the list and also on the current level, which decides how many of the
 * newest items count as the running chapter. The tracker lives on through a test, so a later Load
 * replaces the list but not values such as a recorded difficulty base.
 */
#include "levels/user_tolerance_tracker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/storage/cache_util.h"
#include "levels/difficulty_config.h"
#include "levels/play_stats_fixture.h"

namespace qv {
namespace {

using Type = PlayStatsGameType;

// Ten letters by default keep the averages easy to read: they are errors per letter, so 1 error
// gives 0.1.
UserToleranceItem Item(int level, int errors, int letters = 10, bool valid = true) {
  UserToleranceItem item;
  item.Level = level;
  item.ErrorCount = errors;
  item.WordLength = letters;
  item.IsRecordValid = valid;
  return item;
}

class UserToleranceTrackerTest : public test::PlayStatsFixture {
 protected:
  // Stores the items as the record file and loads it, at the given current level.
  void Load(std::vector<UserToleranceItem> items, int currentLevel = 1) {
    UserToleranceRecord record;
    // The size has to be read before the next line moves the items away.
    record.Count = static_cast<int>(items.size());
    record.Items = std::move(items);
    ASSERT_TRUE(CacheUtil::Save(record, UserToleranceRecord::kFileName));
    // The level must be set before OnInit, which picks the current item by it.
    AtLevel(currentLevel);
    tracker().OnInit();
  }
  static std::vector<UserToleranceItem> Items(int n, int errors, int firstLevel = 1) {
    std::vector<UserToleranceItem> items;
    for (int i = 0; i < n; ++i) items.push_back(Item(firstLevel + i, errors));
    return items;
  }
  // The level entered and played as the game does it: start, wrong words, hints, then a win.
  void Play(int level, int errors, int hints, int stars) {
    // The level number doubles as the difficulty, so a test can tell where a stored value came
    // from.
    auto info = Level(12, static_cast<float>(level));
    // The saved counts come from the recorder, so everything has to be recorded before the tracker
    // saves.
    recorder().RecordWordLength(level, info.get(), Type::Main);
    for (int i = 0; i < errors; ++i) recorder().RecordIllegalLevel(level, Type::Main);
    for (int i = 0; i < hints; ++i) recorder().RecordUseHint(level, Type::Main);
    tracker().SaveUserToleranceRecord(level, info.get(), true, stars);
  }
  // Reads the file, not the tracker's memory. After a failed load it returns an empty record, so
  // the caller fails on the size instead of following a null pointer.
  UserToleranceRecord Stored() {
    auto loaded = CacheUtil::Load<UserToleranceRecord>(UserToleranceRecord::kFileName);
    EXPECT_TRUE(loaded.value);
    return loaded.value ? *loaded.value : UserToleranceRecord{};
  }
};

TEST_F(UserToleranceTrackerTest, APlayedLevelIsStoredWithItsCounts) {
  tracker().OnInit();
  PrefsStore::SetFloat(UserToleranceTracker::kDifficultyBaseKey, 21.5f);
  Play(3, 2, 1, 3);
  UserToleranceRecord stored = Stored();
  ASSERT_EQ(stored.Items.size(), 1u);
  const UserToleranceItem& item = stored.Items[0];
  EXPECT_EQ(stored.Count, 1);
  EXPECT_EQ(item.Level, 3);
  EXPECT_EQ(item.ErrorCount, 2);
  EXPECT_EQ(item.UsedHintCnt, 1);
  EXPECT_EQ(item.Stars, 3);
  EXPECT_EQ(item.WordLength, 12);
  EXPECT_FLOAT_EQ(item.Difficulty, 3);
  EXPECT_FLOAT_EQ(item.CurDifficultyBase, 21.5f);
  EXPECT_TRUE(item.IsRecordValid);
  // The prefs hold the same record as text; the comparison is exact, so field order and number
  // format count as well.
  EXPECT_EQ(PrefsStore::GetString(UserToleranceTracker::kPlayedRecordKey, ""),
            R"({"Count":1,"Items":[{"Level":3,"Difficulty":3.0,"CurDifficultyBase":21.5,)"
            R"("WordLength":12,"ErrorCount":2,"UsedHintCnt":1,"UsedBigHintCnt":0,)"
            R"("UsedBombCnt":0,"Stars":3,"IsRecordValid":true}],"requestRecords":[]})");

  // A pause saves the level unpassed: no stars, the base stays as it was.
  auto info = Level(6);
  recorder().RecordWordLength(4, info.get(), Type::Main);
  recorder().RecordUseBomb(4, Type::Main);
  // The 2 stars passed in are dropped because the level was not passed.
  tracker().SaveUserToleranceRecord(4, info.get(), false, 2);
  stored = Stored();
  ASSERT_EQ(stored.Items.size(), 2u);
  EXPECT_EQ(stored.Items[1].UsedBombCnt, 1);
  EXPECT_EQ(stored.Items[1].Stars, 0);
  EXPECT_EQ(stored.Items[1].CurDifficultyBase, 0);
}

TEST_F(UserToleranceTrackerTest, EnteringALevelAgainAddsNoDuplicate) {
  tracker().OnInit();
  auto info = Level(6);
  tracker().UpdateUserTolerance(8, info.get(), false, 0);
  tracker().UpdateUserTolerance(8, info.get(), false, 0);
  tracker().UpdateUserTolerance(9, nullptr, false, 0);  // another level without info: nothing
  ASSERT_EQ(tracker().record().Items.size(), 1u);
  EXPECT_EQ(tracker().currentItem().Level, 8);
}

TEST_F(UserToleranceTrackerTest, ALevelListedBeforeIsTakenUpAgain) {
  // Level 6 was paused last run, then level 7 was entered; now level 6 is played and won.
  Load({Item(6, 4), Item(7, 0)}, 7);
  EXPECT_EQ(tracker().currentItem().Level, 7);
  Play(6, 1, 0, 2);
  UserToleranceRecord stored = Stored();
  ASSERT_EQ(stored.Items.size(), 2u);
  EXPECT_EQ(stored.Items[0].Level, 6);
  // The new count replaces the 4 of the paused run; it is not added to it.
  EXPECT_EQ(stored.Items[0].ErrorCount, 1);
  EXPECT_EQ(stored.Items[0].Stars, 2);
}

// Levels 1 to 25 fill the list, so adding 26 pushes out level 1. The current item must still be
// level 26 after the front of the list has gone.
TEST_F(UserToleranceTrackerTest, TheListKeepsTheNewest25) {
  Load(Items(25, 0), 26);
  tracker().UpdateUserTolerance(26, Level(6).get(), false, 0);
  EXPECT_EQ(tracker().record().Count, 25);
  ASSERT_EQ(tracker().record().Items.size(), 25u);
  EXPECT_EQ(tracker().record().Items.front().Level, 2);
  EXPECT_EQ(tracker().record().Items.back().Level, 26);
  EXPECT_EQ(tracker().currentItem().Level, 26);
}

// Low credits on any update mark the item invalid, and having plenty later does not undo it. A new
// level starts valid again, but can still lose that on a later update.
TEST_F(UserToleranceTrackerTest, AnInvalidatedRecordStaysInvalid) {
  tracker().OnInit();
  auto info = Level(6);
  SetCredits(49);
  tracker().UpdateUserTolerance(5, info.get(), false, 0);
  EXPECT_FALSE(tracker().currentItem().IsRecordValid);
  SetCredits(5000);
  tracker().UpdateUserTolerance(5, info.get(), true, 3);
  EXPECT_FALSE(tracker().currentItem().IsRecordValid);

  tracker().UpdateUserTolerance(6, info.get(), false, 0);
  EXPECT_TRUE(tracker().currentItem().IsRecordValid);
  SetCredits(10);
  tracker().UpdateUserTolerance(6, info.get(), false, 0);
  EXPECT_FALSE(tracker().currentItem().IsRecordValid);
}

TEST_F(UserToleranceTrackerTest, OnInitSortsAndFindsTheLevelBeingPlayed) {
  Load({Item(9, 1), Item(4, 2), Item(7, 3), Item(4, 5)}, 4);
  std::vector<int> levels;
  for (const auto& item : tracker().record().Items) levels.push_back(item.Level);
  EXPECT_EQ(levels, (std::vector<int>{4, 4, 7, 9}));
  EXPECT_EQ(tracker().currentItem().Level, 4);
  // Both items of level 4 are kept in their stored order, 2 errors before 5, so the last one is
  // the later entry.
  EXPECT_EQ(tracker().currentItem().ErrorCount, 5);  // the last of that level

  AtLevel(5);
  tracker().OnInit();
  EXPECT_EQ(tracker().currentItem().Level, 0);  // a fresh item, not listed
  EXPECT_EQ(tracker().record().Items.size(), 4u);
}

// The text is cut off and cannot be parsed. OnInit then deletes the file and goes on with an empty
// list, and the next save creates it anew.
TEST_F(UserToleranceTrackerTest, ADamagedFileStartsAnEmptyRecord) {
  folder_.WriteFile(UserToleranceRecord::kFileName, "{\"Items\": 5");
  tracker().OnInit();
  EXPECT_TRUE(tracker().record().Items.empty());
  EXPECT_EQ(tracker().record().Count, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.Join(UserToleranceRecord::kFileName)));
  Play(2, 0, 0, 3);
  EXPECT_EQ(Stored().Items.size(), 1u);
}

TEST_F(UserToleranceTrackerTest, DifficultyBaseFromTheFifthFewestErrors) {
  std::vector<UserToleranceItem> items;
  const int errors[] = {9, 0, 3, 1, 4, 2};
  for (int i = 0; i < 6; ++i) {
    items.push_back(Item(i + 1, errors[i]));
    items.back().Difficulty = static_cast<float>(errors[i] == 9 ? 15 : 10 + errors[i]);
  }
  Load(items);
  // By errors the items run 0, 1, 2, 3, 4, 9; the fifth has 4 errors and difficulty 14. This
  // default answers only until a base is recorded.
  EXPECT_FLOAT_EQ(tracker().GetCurrentLevelDifficultyBase(), 14);
  tracker().RecordCurrentLevelDifficultyBase(19.5f);
  EXPECT_FLOAT_EQ(tracker().GetCurrentLevelDifficultyBase(), 19.5f);

  std::vector<UserToleranceItem> few = {Item(1, 3), Item(2, 1)};
  few[0].Difficulty = 7;
  few[1].Difficulty = 4;
  Load(few);  // fewer than five: the one with the most errors of them
  EXPECT_FLOAT_EQ(tracker().GetDefaultDifficultyBase(), 7);

  Load({});
  EXPECT_FLOAT_EQ(tracker().GetDefaultDifficultyBase(),
                  DifficultyConfig::GetDefaultMinDifficultyBase());
  // A missing file gives the same configured minimum as an empty list.
  std::filesystem::remove(folder_.Join(UserToleranceRecord::kFileName));
  EXPECT_FLOAT_EQ(tracker().GetDefaultDifficultyBase(),
                  DifficultyConfig::GetDefaultMinDifficultyBase());
}

TEST_F(UserToleranceTrackerTest, TheDifficultyBaseIsKeptAcrossARestart) {
  tracker().RecordCurrentLevelDifficultyBase(17.5f);
  // Loading the prefs again stands for the restart: the value has to be in the store by then, not
  // just in memory.
  PlayerPrefs::Load();
  EXPECT_FLOAT_EQ(PrefsStore::GetFloat(UserToleranceTracker::kDifficultyBaseKey, 0), 17.5f);
  EXPECT_FLOAT_EQ(tracker().GetCurrentLevelDifficultyBase(), 17.5f);
}

// The results fit a sum that leaves one item out, takes at most ten and scales a shorter list by
// the whole-number quotient of 10 and its length. Four items of 3 stars: 3 x 3 = 9, times 10 / 3 =
// 3, gives 27. Seven items of 1 star: 6 x 1, times 10 / 6 = 1, gives 6.
TEST_F(UserToleranceTrackerTest, StarsOfThePastTenLevels) {
  struct Case {
    int items;
    int stars;
    int result;
  } cases[] = {{0, 3, 0}, {1, 3, 0}, {4, 3, 27}, {12, 2, 20}, {11, 1, 10}, {7, 1, 6}};
  for (const Case& c : cases) {
    std::vector<UserToleranceItem> items = Items(c.items, 0);
    for (auto& item : items) item.Stars = c.stars;
    Load(items);
    EXPECT_EQ(tracker().GetPastTenLevelsStars(), c.result) << c.items;
  }
}

TEST_F(UserToleranceTrackerTest, HistoryAverageLeavesOutTheCurrentChapter) {
  // 30 items; at level 12 the newest 2 belong to the chapter, the 20 before them are the window.
  std::vector<UserToleranceItem> items;
  // Indexes 8 to 27 are the window with 1 error each; the 50s on both sides would show at once if
  // it were off by one.
  for (int i = 0; i < 30; ++i) items.push_back(Item(i + 1, i >= 8 && i < 28 ? 1 : 50));
  items[10].IsRecordValid = false;
  items[10].ErrorCount = 50;
  Load(items, 12);
  // The invalid item is skipped with its letters too: 19 errors over 190 letters.
  EXPECT_FLOAT_EQ(tracker().GetHistoryAvgErrorCount(), 0.1f);

  Load({Item(1, 2, 8), Item(2, 0, 12)}, 3);  // below level 6: every item
  // (2 + 0) errors over (8 + 12) letters; the letters are summed first, not averaged item by item.
  EXPECT_FLOAT_EQ(tracker().historyAvgErrorCount(), 0.1f);

  Load({Item(1, 2, 0, true), Item(2, 7, 10, false)}, 3);  // no valid letters: unchanged
  EXPECT_FLOAT_EQ(tracker().GetHistoryAvgErrorCount(), 0.1f);
}

TEST_F(UserToleranceTrackerTest, LastChapterAverageNeedsThreeValidItems) {
  Load({Item(1, 9), Item(2, 9), Item(3, 1), Item(4, 2), Item(5, 3, 20), Item(6, 0, 10, false)}, 8);
  // The newest five items are levels 2 to 6, and 6 is invalid: 9 + 1 + 2 + 3 errors over 10 + 10 +
  // 10 + 20 letters.
  EXPECT_FLOAT_EQ(tracker().GetLastChapterAvgErrorCount(), 15.0f / 50.0f);
  // Two valid items are too few: the history average (before the chapter's 3 items) answers.
  Load(
      {Item(1, 9), Item(2, 1, 10, false), Item(3, 1, 10, false), Item(4, 2, 10, false), Item(5, 3)},
      8);
  // Without the newest 3 items, levels 1 and 2 remain, and only level 1 is valid: 9 errors over 10
  // letters.
  EXPECT_FLOAT_EQ(tracker().GetLastChapterAvgErrorCount(), 0.9f);
  AtLevel(6);  // below level 7 always the history average
  Load({Item(1, 1), Item(2, 1), Item(3, 1), Item(4, 1)}, 6);
  EXPECT_FLOAT_EQ(tracker().GetLastChapterAvgErrorCount(), 0.1f);
}

// Skipping asks for fewer errors than the ratio times the number of items looked at, five at most.
// The limit is strict on the ratio, so the same four items with 5 errors fail at 1.2 and pass at
// 1.4.
TEST_F(UserToleranceTrackerTest, DecisionsOverTheNewestItems) {
  Load({});
  EXPECT_FALSE(tracker().ShouldSkipLevel());
  EXPECT_TRUE(tracker().ShouldEnableCarOnGameStart());
  EXPECT_FALSE(tracker().ShouldChangeDifficultLevel());

  // The skip ratio of the highest available level: 1.2 up to level 50, else the default 1.4.
  bridge_->testConfig = R"({"skip_config": {"skip_trigger": {"x": 9, "1_50": 1.2}}})";
  Load({Item(1, 4), Item(2, 0), Item(3, 0), Item(4, 1)});
  EXPECT_FALSE(tracker().ShouldSkipLevel());  // 1.2 x 4 = 4.8
  // Makes level 100 the highest available, outside the 1_50 range, and it stays so for the rest of
  // the test.
  LevelController::Instance().MaxPassedLevel = 99;
  Load(Items(5, 1));  // 1.4 x 5 = 7 > 5
  EXPECT_TRUE(tracker().ShouldSkipLevel());
  // Level 1 falls out of the newest five, which leaves 4 + 1 + 1 + 1 + 1 = 8 against a limit of 7.
  Load({Item(1, 0), Item(2, 4), Item(3, 1), Item(4, 1), Item(5, 1), Item(6, 1)});
  EXPECT_FALSE(tracker().ShouldSkipLevel());  // 8 errors in the newest 5
  Load({Item(1, 4), Item(2, 0), Item(3, 0), Item(4, 1)});
  EXPECT_TRUE(tracker().ShouldSkipLevel());  // 1.4 x 4 = 5.6 > 5

  // Six items do not qualify even without a single error.
  Load(Items(6, 0));
  EXPECT_FALSE(tracker().ShouldChangeDifficultLevel());
  Load({Item(1, 40), Item(2, 1), Item(3, 1), Item(4, 1), Item(5, 1), Item(6, 1), Item(7, 0),
        Item(8, 0)});
  // The 40 errors of level 1 are too old to count; otherwise this could not be true while seven
  // items with 1 error each are refused.
  EXPECT_TRUE(tracker().ShouldChangeDifficultLevel());
  Load(Items(7, 1));
  EXPECT_FALSE(tracker().ShouldChangeDifficultLevel());

  // Two items are too few, which leaves the car enabled. With more, 2 + 2 + 1 = 5 errors in the
  // newest three disable it and 2 + 2 + 2 = 6 enable it; the old 9 has no say.
  struct Car {
    std::vector<UserToleranceItem> items;
    bool enable;
  } cars[] = {
      {Items(2, 0), true},
      {Items(3, 0), false},
      {{Item(1, 9), Item(2, 2), Item(3, 2), Item(4, 1)}, false},
      {{Item(1, 2), Item(2, 2), Item(3, 2)}, true},
  };
  for (auto& car : cars) {
    // Load takes its list by value, so the items are still there for the message below.
    Load(car.items);
    EXPECT_EQ(tracker().ShouldEnableCarOnGameStart(), car.enable) << car.items.size();
  }
  std::vector<UserToleranceItem> hints = Items(3, 0);
  hints[1].UsedHintCnt = 3;
  Load(hints);
  // Hints count as trouble too: no errors, but 3 hints on one level, enable it.
  EXPECT_TRUE(tracker().ShouldEnableCarOnGameStart());
}

TEST_F(UserToleranceTrackerTest, UserGroupHistoryAndPropRatio) {
  std::vector<UserToleranceItem> items = Items(12, 1);
  for (auto& item : items) item.UsedHintCnt = 2;
  items[0].ErrorCount = 100;
  items[1].UsedBombCnt = 7;
  items[11].UsedBigHintCnt = 1;
  Load(items, 39);
  // Errors and hints of the newest ten items: 10 x 1 and 10 x 2. The 100 errors of level 1 are
  // outside, and the big hint of level 12 is not added to the hints.
  EXPECT_EQ(tracker().GetHistoryDateForUserGroup(), (std::array<int, 2>{10, 20}));
  // -1 means no answer: the ratio starts at level 40, one above the loaded level.
  EXPECT_FLOAT_EQ(tracker().GetHistoryPropUsedRatio(), -1);
  AtLevel(40);
  // Hints, bombs and big hints of all twelve items, per item.
  EXPECT_FLOAT_EQ(tracker().GetHistoryPropUsedRatio(), (24 + 7 + 1) / 12.0f);
  Load(Items(4, 0), 50);
  // Level 50 is high enough, but four items are too few for a ratio.
  EXPECT_FLOAT_EQ(tracker().GetHistoryPropUsedRatio(), -1);
  EXPECT_EQ(tracker().GetHistoryDateForUserGroup(), (std::array<int, 2>{0, 0}));
}

TEST_F(UserToleranceTrackerTest, ChapterArithmetic) {
  for (int level : {5, 10, 15, 100}) EXPECT_TRUE(UserToleranceTracker::IsNewChapter(level));
  for (int level : {0, 1, 4, 6, 12}) EXPECT_FALSE(UserToleranceTracker::IsNewChapter(level));
  struct In {
    int a, b;
    bool in;
  } ins[] = {{10, 12, true}, {9, 12, false}, {13, 12, false}, {5, 5, false}, {6, 9, true}};
  // A chapter runs from a multiple of five up to, but not including, the second level given: for
  // 12 that is 10 and 11. The level itself is not in it, hence false for 5 and 5.
  for (const In& c : ins) {
    EXPECT_EQ(UserToleranceTracker::IsInCurrentChapter(c.a, c.b), c.in) << c.a << "," << c.b;
  }
  Load(Items(3, 0));
  struct Cnt {
    int level, count;
  } cnts[] = {{4, 3}, {5, 3}, {6, 1}, {12, 2}, {15, 5}};
  // Below level 6 the count is the three listed items; from there it is the levels since the
  // chapter began, so 12 gives 2. Level 15 still closes the chapter from 10 to 14 and gives 5.
  for (const Cnt& c : cnts) {
    AtLevel(c.level);
    EXPECT_EQ(tracker().GetChapterLevelCnt(), c.count) << c.level;
  }
}

TEST_F(UserToleranceTrackerTest, RequestRecordsAreWrittenWithTheNextSave) {
  tracker().OnInit();
  tracker().AddRequestLevelDifficultyRecord(20, 18, 0.25f, 0.5f, 21, {"CAT", "ACT"});
  // Adding a request only changes memory; the file appears when the played level is saved.
  EXPECT_FALSE(std::filesystem::exists(folder_.Join(UserToleranceRecord::kFileName)));
  Play(20, 0, 0, 3);
  UserToleranceRecord stored = Stored();
  ASSERT_EQ(stored.requestRecords.size(), 1u);
  EXPECT_FLOAT_EQ(stored.requestRecords[0].Level, 20);
  EXPECT_FLOAT_EQ(stored.requestRecords[0].CurDifficulty, 18);
  EXPECT_FLOAT_EQ(stored.requestRecords[0].HistoryErrorCnt, 0.25f);
  EXPECT_FLOAT_EQ(stored.requestRecords[0].LastChapterErrorCnt, 0.5f);
  EXPECT_FLOAT_EQ(stored.requestRecords[0].NextDifficulty, 21);
  EXPECT_EQ(stored.requestRecords[0].Words, (std::vector<std::string>{"CAT", "ACT"}));
}

}  // namespace
}  // namespace qv
