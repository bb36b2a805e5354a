/*
 * Checks what the play statistics recorder counts, announces and passes on. Tests feed it level
 * starts, wrong words, hints and visits, then read the counters of a game type's record, the
 * tracker's items, the behaviour statistics or the two counted events. Counters have different
 * lifetimes: some belong to a level, some to a chapter, some to a run of wrong words and some to
 * the whole history, and many tests check which of them an action resets. Tests that loop over
 * cases reset the recorder in each one and mostly link the statistics again.
 */
#include "levels/play_stats_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/events/event_names.h"
#include "core/storage/cache_util.h"
#include "levels/play_stats_fixture.h"

namespace qv {
namespace {

using Type = PlayStatsGameType;

// Counts the two events the recorder announces.
struct EventCounter {
  int hintGuide = 0;
  int logRecord = 0;
  void OnHintGuide(AppEventBase&) { ++hintGuide; }
  void OnLogRecord(AppEventBase&) { ++logRecord; }
};

class PlayStatsRecorderTest : public test::PlayStatsFixture {
 protected:
  void SetUp() override {
    PlayStatsFixture::SetUp();
    auto& d = AppGlobals::EventDispatcher();
    d.AddEventListener(EventNames::SHOW_HINT_GUIDE, &events_, &EventCounter::OnHintGuide);
    d.AddEventListener(EventNames::UPDATE_LOG_RECORD, &events_, &EventCounter::OnLogRecord);
  }
  // Removal names the same object and method as the adding did, and happens before the base
  // fixture comes down, so the dispatcher keeps no pointer to the counter.
  void TearDown() override {
    auto& d = AppGlobals::EventDispatcher();
    d.RemoveEventListener(EventNames::SHOW_HINT_GUIDE, &events_, &EventCounter::OnHintGuide);
    d.RemoveEventListener(EventNames::UPDATE_LOG_RECORD, &events_, &EventCounter::OnLogRecord);
    PlayStatsFixture::TearDown();
  }
  // Looks the record up on every call, so it stays right after ResetInstance(). at() throws for a
  // type without a record instead of adding one.
  const PlayStatsRecord& main() { return recorder().UserInfos.at(Type::Main); }

  EventCounter events_;
};

TEST_F(PlayStatsRecorderTest, LevelStartCountsLettersOnceAndTellsTheTrackerOnce) {
  tracker().OnInit();
  // Nine letters make three words of three, at difficulty 17.
  auto info = Level(9, 17);
  recorder().RecordWordLength(5, info.get(), Type::Main);
  ASSERT_EQ(tracker().record().Items.size(), 1u);
  EXPECT_EQ(tracker().record().Items[0].Level, 5);
  EXPECT_EQ(tracker().record().Items[0].WordLength, 9);
  EXPECT_FLOAT_EQ(tracker().record().Items[0].Difficulty, 17);

  // Leaves a count behind that a second, wrongly resetting start of level 5 would wipe out.
  recorder().RecordIllegalLevel(5, Type::Main);
  tracker().UpdateUserTolerance(7, info.get(), false, 0);  // the tracker moves on elsewhere
  recorder().RecordWordLength(5, info.get(), Type::Main);
  EXPECT_EQ(tracker().currentItem().Level, 7);  // not told again
  EXPECT_EQ(main().currentLevel, 5);
  EXPECT_EQ(main().curLevelWordLength, 9);
  EXPECT_EQ(main().historyWordLength, 9);
  EXPECT_EQ(main().illegalCount, 1);  // the second start did not reset the level

  recorder().RecordWordLength(6, nullptr, Type::Main);  // without an info: no letters, no item
  EXPECT_EQ(main().curLevelWordLength, 0);
  // The two items are those of levels 5 and 7; level 6 added none.
  EXPECT_EQ(tracker().record().Items.size(), 2u);
}

TEST_F(PlayStatsRecorderTest, ChapterTotalsStartOverAtAChapterStart) {
  auto info = Level(6);
  // Level 4 ends one chapter and level 5 starts the next, so the error and the hint recorded here
  // must vanish from the chapter totals but stay in the history.
  recorder().RecordWordLength(4, info.get(), Type::Main);
  recorder().RecordIllegalLevel(4, Type::Main);
  recorder().RecordUseHint(4, Type::Main);
  recorder().RecordWordLength(5, info.get(), Type::Main);
  EXPECT_EQ(main().historyChapterIllegalCount, 0);
  EXPECT_EQ(main().historyChapterPropCount, 0);
  EXPECT_EQ(main().historyChapterWordLength, 6);
  recorder().RecordIllegalLevel(5, Type::Main);
  // One error since level 5 began, against two in the history.
  EXPECT_EQ(recorder().GetCurChapterErrorCnt(Type::Main), 1);
  EXPECT_EQ(recorder().GetHistoryErrorCnt(Type::Main), 2);
  EXPECT_EQ(recorder().GetHistoryPropCnt(Type::Main), 1);
  EXPECT_EQ(main().historyWordLength, 12);
  recorder().RecordWordLength(6, info.get(), Type::Main);  // same chapter: adds up
  // Level 6 adds its 6 letters to the 6 of level 5, and the chapter's one error stays.
  EXPECT_EQ(main().historyChapterWordLength, 12);
  EXPECT_EQ(main().historyChapterIllegalCount, 1);
}

TEST_F(PlayStatsRecorderTest, HintGuideOnTheThirdWrongWordInARow) {
  struct Case {
    int maxPassed;
    bool learned;
    int guides;
  } cases[] = {{3, false, 1}, {1, false, 0}, {3, true, 0}};
  for (const Case& c : cases) {
    PlayStatsRecorder::ResetInstance();
    // The reset made a new recorder, which has to be given the statistics again.
    recorder().UseBehaviorStats(stats_.get());
    events_ = {};
    LevelController::Instance().MaxPassedLevel = c.maxPassed;
    PrefsStore::SetBool("hintGuide", c.learned);
    for (int i = 0; i < 3; ++i) recorder().RecordIllegalLevel(4, Type::Main);
    EXPECT_EQ(events_.hintGuide, c.guides) << c.maxPassed << c.learned;
    // Each wrong word in the main game announces a log update, whether or not the guide appears.
    EXPECT_EQ(events_.logRecord, 3);
  }
  // Not on the first two, and other game types never ask for it.
  PlayStatsRecorder::ResetInstance();
  recorder().UseBehaviorStats(stats_.get());
  // The last case left the preference set. With it gone, only the number of wrong words can hold
  // the guide back.
  PrefsStore::DeleteKey("hintGuide");
  events_ = {};
  for (int i = 0; i < 2; ++i) recorder().RecordIllegalLevel(4, Type::Main);
  EXPECT_EQ(events_.hintGuide, 0);
  for (int i = 0; i < 3; ++i) recorder().RecordIllegalLevel(4, Type::CrossChallenge);
  EXPECT_EQ(events_.hintGuide, 0);
  // Still the two from the main game: the three cross challenge words announce nothing.
  EXPECT_EQ(events_.logRecord, 2);
}

TEST_F(PlayStatsRecorderTest, SuccessOrHintClearsTheRunOfWrongWords) {
  LevelController::Instance().MaxPassedLevel = 9;
  // Both methods have the same signature, so the same steps run for a solved word and for a hint.
  for (auto clear : {&PlayStatsRecorder::RecordOkLevel, &PlayStatsRecorder::RecordUseHint}) {
    PlayStatsRecorder::ResetInstance();
    recorder().UseBehaviorStats(stats_.get());
    events_ = {};
    recorder().RecordIllegalLevel(4, Type::Main);
    recorder().RecordIllegalLevel(4, Type::Main);
    (recorder().*clear)(4, Type::Main);
    EXPECT_EQ(main().tempIllegalCntForHintGuide, 0);
    EXPECT_EQ(main().tempIllegalCntForReward, 0);
    EXPECT_EQ(main().tempIllegalCntBeforeQuit, 0);
    // Two before and two after make four in all, but the run after the clearing is only two long,
    // so no guide is asked for.
    recorder().RecordIllegalLevel(4, Type::Main);
    recorder().RecordIllegalLevel(4, Type::Main);
    EXPECT_EQ(events_.hintGuide, 0);
    // The level's own count is not cleared with the run.
    EXPECT_EQ(recorder().GetIllegalCount(4, Type::Main), 4);
  }
  // A big hint or a bomb clears only the count before quitting.
  recorder().RecordBigHintLevel(4, Type::Main);
  EXPECT_EQ(recorder().GetIllegalCntBeforeQuit(4, Type::Main), 0);
  EXPECT_EQ(main().tempIllegalCntForHintGuide, 2);
  recorder().RecordIllegalLevel(4, Type::Main);
  EXPECT_EQ(events_.hintGuide, 1);
}

TEST_F(PlayStatsRecorderTest, WrongWordsAndHintsReachTheBehaviourStatistics) {
  recorder().RecordIllegalLevel(7, Type::Main);
  recorder().RecordIllegalLevel(7, Type::Constellation);
  recorder().RecordUseHint(7, Type::Main);
  recorder().RecordBigHintLevel(7, Type::Main);
  // Wrong words of both game types are added together, while the big hint does not count towards
  // the hint total.
  EXPECT_EQ(stats_->GetTotalErrorCnt(), 2);
  EXPECT_EQ(stats_->GetTotalHintCnt(), 1);
  EXPECT_EQ(PrefsStore::GetInt("level_error_cnt", 0), 2);
  EXPECT_EQ(PrefsStore::GetInt("last_user_date_level", 0), 7);
}

TEST_F(PlayStatsRecorderTest, PropEquivalentRoundsHalvesAwayFromZero) {
  struct Case {
    int historyErrors;  // over 10 letters of history
    int count;
    int added;
  } cases[] = {{5, 3, 2}, {1, 3, 0}, {5, 5, 3}, {0, 5, 0}, {10, 4, 4}};
  for (const Case& c : cases) {
    UserToleranceRecord record;
    UserToleranceItem item;
    item.Level = 1;
    item.ErrorCount = c.historyErrors;
    item.WordLength = 10;
    record.Items.push_back(item);
    // The history reaches the tracker through its file, so it must be saved before OnInit() reads
    // it.
    ASSERT_TRUE(CacheUtil::Save(record, UserToleranceRecord::kFileName));
    tracker().OnInit();
    PlayStatsRecorder::ResetInstance();
    recorder().UseBehaviorStats(stats_.get());
    // One real wrong word gives every counter below a base of 1, on top of which the converted
    // errors show.
    recorder().RecordIllegalLevel(3, Type::Main);
    // Clears the event of that wrong word, so the one expected below comes from the conversion.
    events_ = {};
    recorder().RecordPropEquivalentErrorCnt(c.count, Type::Main);
    EXPECT_EQ(events_.logRecord, 1);
    EXPECT_EQ(main().validIllegalCount, 1 + c.added) << c.historyErrors;
    EXPECT_EQ(main().historyIllegalCount, 1 + c.added) << c.historyErrors;
    EXPECT_EQ(main().historyChapterIllegalCount, 1 + c.added) << c.historyErrors;
    // The level's plain count keeps to words really entered and takes no converted errors.
    EXPECT_EQ(main().illegalCount, 1) << c.historyErrors;
  }
}

TEST_F(PlayStatsRecorderTest, LevelQueriesAnswerOnlyForTheCurrentLevel) {
  recorder().RecordUseHint(8, Type::Main);
  recorder().RecordUseBomb(8, Type::Main);
  recorder().RecordUseShuffle(8, Type::Main);
  recorder().RecordLuckSpinCnt(8, Type::Main);
  // Asking for a level other than the recorded one gives 0, not the count of level 8.
  EXPECT_EQ(recorder().GetUseHintCount(7, Type::Main), 0);
  EXPECT_EQ(recorder().GetUseHintCount(8, Type::Main), 1);
  EXPECT_EQ(recorder().GetUseBombCount(8, Type::Main), 1);
  EXPECT_EQ(recorder().GetShuffleCount(8, Type::Main), 1);
  EXPECT_EQ(recorder().GetLuckSpinCnt(8, Type::Main), 1);
  // The hint and the bomb count as props; the shuffle and the spin do not.
  EXPECT_EQ(recorder().GetCurLevelPropCnt(Type::Main), 2);
  EXPECT_EQ(recorder().GetUseHintCount(8, Type::CrossChallenge), 0);

  // Recording in another level resets the per-level counters and keeps the totals.
  recorder().RecordBigHintLevel(9, Type::Main);
  EXPECT_EQ(main().currentLevel, 9);
  EXPECT_EQ(main().useHintCount, 0);
  EXPECT_EQ(main().useBombCount, 0);
  EXPECT_EQ(main().useShuffleCount, 0);
  EXPECT_EQ(main().spinCount, 0);
  EXPECT_EQ(main().useBigHintCount, 1);
  // The hint, the bomb and the big hint, across both levels.
  EXPECT_EQ(main().historyPropCount, 3);
}

TEST_F(PlayStatsRecorderTest, CountersOfVisitsDoNotMoveTheLevel) {
  // The temporary level lives to the end of this statement, which covers the call that takes its
  // plain pointer.
  recorder().RecordWordLength(3, Level(6).get(), Type::Main);
  recorder().RecordIllegalLevel(3, Type::Main);
  // Naming another level clears the per-level counters before the visit is counted, yet the
  // history keeps its one wrong word.
  recorder().RecordOpenShopCnt(4, Type::Main);  // resets, but stays on level 3
  EXPECT_EQ(main().currentLevel, 3);
  EXPECT_EQ(main().illegalCount, 0);
  EXPECT_EQ(main().openShopCount, 1);
  EXPECT_EQ(main().historyIllegalCount, 1);
}

TEST_F(PlayStatsRecorderTest, StuckAfterShopOrVideoWithoutHintCoins) {
  struct Case {
    void (PlayStatsRecorder::*visit)(int, Type);
    int credits;
    int askedLevel;
    bool stuck;
  } cases[] = {
      {&PlayStatsRecorder::RecordOpenShopCnt, 49, 6, true},
      {&PlayStatsRecorder::RecordOpenShopCnt, 50, 6, false},
      {&PlayStatsRecorder::RecordWacthVideoCnt, 0, 6, true},
      {&PlayStatsRecorder::RecordWacthVideoCnt, 0, 7, false},
      {nullptr, 0, 6, false},
  };
  for (const Case& c : cases) {
    PlayStatsRecorder::ResetInstance();
    recorder().RecordWordLength(6, Level(6).get(), Type::Main);
    if (c.visit) (recorder().*c.visit)(6, Type::Main);
    // Set after the visit: the answer depends on the coins held when the question is asked.
    SetCredits(c.credits);
    EXPECT_EQ(recorder().IsStucked(c.askedLevel, Type::Main), c.stuck) << c.credits;
  }
}

TEST_F(PlayStatsRecorderTest, AveragesTakeTheMainCountsOverTheAskedLetters) {
  recorder().RecordWordLength(2, Level(10).get(), Type::Main);
  recorder().RecordWordLength(2, Level(4).get(), Type::CrossChallenge);
  recorder().RecordIllegalLevel(2, Type::Main);
  recorder().RecordIllegalLevel(2, Type::Main);
  recorder().RecordUseHint(2, Type::Main);
  recorder().RecordIllegalLevel(2, Type::CrossChallenge);
  // The main game has 2 errors and 1 hint over 10 letters. The cross challenge has 4 letters, and
  // its average divides the main game's counts by them: 2 / 4 = 0.5 and 1 / 4 = 0.25. Its own
  // single error would have given 0.25 for the errors.
  EXPECT_FLOAT_EQ(recorder().GetCurLevelAvgErrorCnt(Type::Main), 0.2f);
  EXPECT_FLOAT_EQ(recorder().GetCurLevelAvgErrorCnt(Type::CrossChallenge), 0.5f);
  EXPECT_FLOAT_EQ(recorder().GetCurLevelAvgPropCnt(Type::CrossChallenge), 0.25f);
  EXPECT_FLOAT_EQ(recorder().GetCurChapterAvgErrorCnt(Type::Main), 0.2f);
  EXPECT_FLOAT_EQ(recorder().GetHistoryAvgErrorCnt(Type::CrossChallenge), 0.5f);
  EXPECT_FLOAT_EQ(recorder().GetHistoryAvgPropCnt(Type::Main), 0.1f);
  // No letters were recorded for this type, so 2 errors are divided by zero in floating point,
  // which gives infinity.
  EXPECT_TRUE(std::isinf(recorder().GetHistoryAvgErrorCnt(Type::Constellation)));
}

TEST_F(PlayStatsRecorderTest, TheGambleChallengeHasNoRecord) {
  EXPECT_EQ(recorder().UserInfos.count(Type::GambleChallenge), 0u);
  recorder().RecordIllegalLevel(3, Type::GambleChallenge);
  recorder().RecordWordLength(3, Level(6).get(), Type::GambleChallenge);
  EXPECT_EQ(recorder().GetIllegalCount(3, Type::GambleChallenge), 0);
  EXPECT_EQ(recorder().GetHistoryErrorCnt(Type::GambleChallenge), 0);
  EXPECT_FALSE(recorder().IsStucked(3, Type::GambleChallenge));
  // Neither recording nor asking may add an entry for this type as a side effect.
  EXPECT_EQ(recorder().UserInfos.count(Type::GambleChallenge), 0u);
  // The wrong word is dropped before it reaches the behaviour statistics as well.
  EXPECT_EQ(stats_->GetTotalErrorCnt(), 0);
}

// Runs the body in a summer-time zone and restores the zone after.
class SummerZone {
 public:
  SummerZone() {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // flag tells a variable that was not set from one set to an empty text, so the destructor can
    // put back either.
    if (const char* tz = std::getenv("TZ")) old_ = tz, had_ = true;
    // Summer time runs from the second Sunday of March to the first Sunday of November, so the
    // July date used below falls inside it.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    // The C library takes over the changed variable only through this call.
    tzset();
  }
  ~SummerZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST_F(PlayStatsRecorderTest, CurrentStatusCarriesTheLastCrossChallengeWallClock) {
  // Restored when the test's scope ends, also if the ASSERT below leaves it early.
  SummerZone zone;
  AtLevel(42);
  // Nothing is stored under the time's key yet, so 0 seconds are expected. The same holds for text
  // that is no date.
  recorder().RecordCurrentStatus("HOUSE", Type::Main);
  // The month comes first: this is the 1st of July, not the 7th of January.
  PrefsStore::SetString("last_cross_challenge_time", "07/01/2024 12:30:15");
  recorder().RecordCurrentStatus("", Type::Main);
  PrefsStore::SetString("last_cross_challenge_time", "not a date");
  recorder().RecordCurrentStatus("x", Type::Main);
  ASSERT_EQ(bridge_->statuses.size(), 3u);
  EXPECT_EQ(bridge_->statuses[0].level, 42);
  EXPECT_EQ(bridge_->statuses[0].seconds, 0);
  EXPECT_EQ(bridge_->statuses[0].text, "HOUSE");
  // 2024-07-01 12:30:15 as the clock showed it, whatever the summer offset was.
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 124 is 2024 and 6 is July.
  tm.tm_year = 124;
  tm.tm_mon = 6;
  tm.tm_mday = 1;
  tm.tm_hour = 12;
  tm.tm_min = 30;
  tm.tm_sec = 15;
  // timegm reads the fields as UTC, so the expected value is the clock's reading with no offset
  // applied. Converting it as local summer time, four hours behind UTC, would give 14400 seconds
  // more.
  EXPECT_EQ(bridge_->statuses[1].seconds, static_cast<int64_t>(::timegm(&tm)));
  EXPECT_EQ(bridge_->statuses[2].seconds, 0);
}

}  // namespace
}  // namespace qv
