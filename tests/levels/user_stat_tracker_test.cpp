/*
 * Checks how wrong words and boosters are charged to the answers of the level being played. Check
 * binds the tracker to a level, Error and the hint calls collect counts, and Correct moves what is
 * pending onto the answer found and clears it. The number of the next find lives in PrefsStore and
 * so runs on across levels, while Save writes the counts to one file per level. Each test
 * therefore calls Check before it reports any play.
 */
#include "levels/user_stat_tracker.h"

#include <gtest/gtest.h>

#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "levels/level_fixture.h"
#include "levels/word_level_info.h"

namespace qv {
namespace {

using testing_levels::LevelsFixture;

class UserStatTrackerTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    level_ = WordLevelInfo::CreateWithJsonNew(
        JsonNode::Parse(
            R"({"letters": "STEAL", "answers": ["TEA", "SEAT", "STEAL", "LEASTWISE"]})"),
        1);
  }
  UserStatTracker& tracker() { return UserStatTracker::Instance(); }
  const UserStatRecordItem& Item(const char* word) { return *tracker().Find(word); }

  std::shared_ptr<WordLevelInfo> level_;
};

// The wrong four-letter word stays pending while STEAL is found and lands on SEAT, the first find
// of length 4.
TEST_F(UserStatTrackerTest, WrongWordsAreChargedToTheNextAnswerOfTheirLength) {
  tracker().Check(4, level_.get(), nullptr);
  tracker().Error(4);
  tracker().Correct("STEAL");
  // Lower case on purpose: the word must still reach the item listed as SEAT.
  tracker().Correct("seat");
  EXPECT_EQ(Item("STEAL").illegals, 0);
  EXPECT_EQ(Item("SEAT").illegals, 1);
  EXPECT_EQ(Item("STEAL").inputWordOrder, 1);
  EXPECT_EQ(Item("SEAT").inputWordOrder, 2);
  // The key holds the next number to give out; the finds took 1 and 2.
  EXPECT_EQ(PrefsStore::GetInt(UserStatTracker::kWordOrderKey, 0), 3);
}

TEST_F(UserStatTrackerTest, BoostersAreChargedWhereTheyBelong) {
  tracker().Check(4, level_.get(), nullptr);
  tracker().UseHint({"TEA"});
  // A big hint belongs to the answer it names, so STEAL gets it although TEA is found first.
  tracker().UseBigHint({"STEAL"});
  tracker().Correct("TEA");  // the hint goes to the next answer found
  tracker().Correct("STEAL");
  EXPECT_EQ(Item("TEA").useHints, 1);
  EXPECT_EQ(Item("TEA").useBigHints, 0);
  EXPECT_EQ(Item("STEAL").useHints, 0);
  EXPECT_EQ(Item("STEAL").useBigHints, 1);

  // A second find changes nothing on the item but still clears what was pending.
  tracker().Error(3);
  tracker().UseHint({});
  tracker().Correct("TEA");
  EXPECT_EQ(Item("TEA").illegals, 0);
  EXPECT_EQ(Item("TEA").useHints, 1);
  // The counters are indexed by word length minus one, so slot 2 is for three letters.
  EXPECT_EQ(tracker().Record()->currentIllegalsByLength[2], 0);
  EXPECT_EQ(tracker().Record()->currentUseHints, 0);
}

TEST_F(UserStatTrackerTest, LongWordsCountWithoutOverrunning) {
  tracker().Check(4, level_.get(), nullptr);
  for (int length : {8, 12, 16, 0, -3}) tracker().Error(length);
  EXPECT_EQ(tracker().Record()->currentIllegalsByLength.size(), 7u);
  // Lengths 8, 12 and 16 share the last slot, which makes 3; lengths 0 and -3 add nothing to it.
  EXPECT_EQ(tracker().Record()->currentIllegalsByLength[6], 3);
  tracker().Correct("LEASTWISE");
  // Nine letters read the same last slot, so the find takes all 3 and empties it.
  EXPECT_EQ(Item("LEASTWISE").illegals, 3);
  EXPECT_EQ(tracker().Record()->currentIllegalsByLength[6], 0);
}

TEST_F(UserStatTrackerTest, CheckKeepsItsLevelAndRestartsForAnother) {
  PrefsStore::SetInt(UserStatTracker::kWordOrderKey, 7);
  tracker().Check(4, level_.get(), nullptr);
  tracker().Error(3);
  // Checking the level already in play must not reset the pending count.
  tracker().Check(4, level_.get(), nullptr);
  EXPECT_EQ(tracker().Record()->currentIllegalsByLength[2], 1);
  EXPECT_EQ(tracker().Record()->startWordOrder, 7);
  tracker().Correct("TEA");
  // Another level number rebuilds the items even from the same level info. TEA took number 7
  // before, so the new level starts at 8.
  tracker().Check(5, level_.get(), nullptr);
  EXPECT_EQ(tracker().Record()->currentLevel, 5);
  EXPECT_EQ(tracker().Record()->currentIllegalsByLength[2], 0);
  EXPECT_EQ(tracker().Record()->startWordOrder, 8);  // carried over from the last level
  EXPECT_FALSE(Item("TEA").completed);
  ASSERT_EQ(tracker().Record()->currentRecords.size(), 4u);
  EXPECT_EQ(tracker().Record()->currentRecords[0].answer, "TEA");
}

TEST_F(UserStatTrackerTest, RecordIsSavedPerLevelAndReadBack) {
  tracker().Check(9, level_.get(), nullptr);
  tracker().Error(5);
  tracker().Save();
  EXPECT_EQ(DataFiles(), (std::vector<std::string>{"usr_cur_pgr_stat/9"}));
  Restart();
  UserStatTracker::Instance().Check(9, level_.get(), nullptr);
  EXPECT_EQ(UserStatTracker::Instance().Record()->currentIllegalsByLength[4], 1);

  // A stored array of the wrong size is not indexed past its end.
  WriteData("usr_cur_pgr_stat/10", R"({"currentLevel": 10, "currentIllegalsByLength": [1]})");
  // The file was written behind the tracker's back, so the restart makes the next Check read it.
  Restart();
  UserStatTracker::Instance().Check(10, level_.get(), nullptr);
  UserStatTracker::Instance().Error(7);
  EXPECT_EQ(UserStatTracker::Instance().Record()->currentIllegalsByLength[6], 1);
}

TEST_F(UserStatTrackerTest, AbilityScoreAndStatisticText) {
  EXPECT_EQ(tracker().GetAnswerScore(UserStatRecordItem{}), 0.0f);
  tracker().Check(4, level_.get(), nullptr);
  tracker().Correct("TEA");
  tracker().Error(4);
  tracker().Correct("SEAT");
  EXPECT_FLOAT_EQ(tracker().GetAnswerScore(Item("TEA")), 16.0f);    // (1 - 0.5) x 32
  EXPECT_FLOAT_EQ(tracker().GetAnswerScore(Item("SEAT")), -16.0f);  // (0 - 0.5) x 32
  // Answers not found yet, without errors, rate as clean too.
  EXPECT_FLOAT_EQ(tracker().GetPotentialAbility(), 16 + 16 + 16 - 16);
  // The factor drops exactly at the limits: 399 still gives 32, 400 already 24.
  EXPECT_EQ(UserStatTracker::GetK(399), 32);
  EXPECT_EQ(UserStatTracker::GetK(400), 24);
  EXPECT_EQ(UserStatTracker::GetK(900), 16);

  // The last two numbers of an entry are the running value before and after it: 0 to 16, 32, 48,
  // then back to 32, which equals the potential ability above.
  tracker().SendStatistic("lv4");
  ASSERT_EQ(bridge_->realtime_events.size(), 1u);
  EXPECT_EQ(bridge_->realtime_events[0][0], "score_change");
  EXPECT_EQ(bridge_->realtime_events[0][1], "lv4");
  // Sorted by the order found (unfound first); the running value grows by each item's score.
  EXPECT_EQ(bridge_->realtime_events[0][2],
            "STEAL@0@0@0@0@16#LEASTWISE@0@0@0@16@32#TEA@0@0@0@32@48#SEAT@0@1@0@48@32");
}

}  // namespace
}  // namespace qv
