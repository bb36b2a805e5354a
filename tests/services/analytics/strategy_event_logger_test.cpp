// Strategy events as real-time reports: category, action and the wide "@"-joined label, and the
// product click that goes to the behaviour log instead.
#include "services/analytics/strategy_event_logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/player/user_behavior_stats.h"
#include "game/wiring/wiring.h"
#include "services/analytics_fixture.h"

namespace qv {
namespace {

using Event = std::vector<std::string>;

// The stored amounts and counters are all different, so two swapped fields in a label show up as a
// mismatch. The five usage counters 11 to 15 form the tail "11@12@13@14@15" of the long labels.
class StrategyEventLoggerTest : public test::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    InstallServicesPorts();
    LevelController::Instance().CurrentLevel = 57;
    SetItems(100, 30, 4, 2, 1);
    PrefsStore::SetInt(UserBehaviorStats::PROP_USED_COUNT, 11);
    PrefsStore::SetInt(UserBehaviorStats::VIDEO_AD_VIEWED_COUNT, 12);
    PrefsStore::SetInt(UserBehaviorStats::HINT_USED_COUNT, 13);
    PrefsStore::SetInt(UserBehaviorStats::BOMB_USED_COUNT, 14);
    PrefsStore::SetInt(UserBehaviorStats::BIGHINT_USED_COUNT, 15);
    PrefsStore::SetFloat("crlvdfcb", 1.2f);  // the tracker's stored difficulty base
  }
};

// The layouts differ in more than length. The star and chest labels start with 56, one below the
// current level 57, while the others carry 57 itself. The ad chest label leaves out the
// viewed-video count 12, and the skip label stops after 13.
TEST_F(StrategyEventLoggerTest, EveryLayoutInItsFieldOrder) {
  PrefsStore::SetInt(StrategyEventLogger::kFreeHintVideosKey, 6);
  PrefsStore::SetInt(StrategyEventLogger::kChestVideosKey, 7);
  // This answer becomes the second field of the "vd_ad_chest" label.
  Answer(B::kRemoteConfigHelper, "getAdChestTestType", int32_t{2});
  StrategyEventLogger::LogStarStrategy(3, 4);
  StrategyEventLogger::LogChestStrategy("open", 5);
  StrategyEventLogger::LogAdChestTest("freecoins_video");
  StrategyEventLogger::LogTrappedReward("trap", 8, 9);
  StrategyEventLogger::LogLuckySpin("spin", 2);
  StrategyEventLogger::LogSkipLevel(57, 58);
  EXPECT_EQ(RealTimeEvents(),
            (std::vector<Event>{
                {"stch_strgy", "unlock_chapter", "56@3@4@30@100@4@2@1@11@12@13@14@15"},
                {"stch_strgy", "open", "56@5@30@100@4@2@1@11@12@13@14@15"},
                {"vd_ad_chest", "freecoins_video", "57@2@100@6@7@30@4@2@1@11@13@14@15"},
                {"rwd_trp", "trap", "57@8@9@1.2@6@7@100@4@2@1@11@12@13@14@15"},
                {"lucky_spin", "spin", "2@57@1.2@6@7@100@4@2@1@11@12@13@14@15"},
                {"skip_level", "57_58", "57@1.2@6@7@100@4@2@1@11@12@13"},
            }));
}

// Ten separators make eleven fields. The video counters are not stored here, so they read "0@0"
// right after the difficulty instead of being dropped.
TEST_F(StrategyEventLoggerTest, SkipLabelHasElevenFieldsAndMissingVideoCountsReadZero) {
  StrategyEventLogger::LogSkipLevel(57, 58);
  ASSERT_EQ(RealTimeEvents().size(), 1u);
  const std::string label = RealTimeEvents()[0][2];
  EXPECT_EQ(std::count(label.begin(), label.end(), '@'), 10);
  // Searching backwards from position 0 can only match at the start, so this is a prefix check.
  EXPECT_EQ(label.rfind("57@1.2@0@0@", 0), 0u) << label;
}

TEST_F(StrategyEventLoggerTest, FailedGuestLoginHasAnEmptyLabel) {
  StrategyEventLogger::LogGusetLogin("fail");
  EXPECT_EQ(RealTimeEvents(), (std::vector<Event>{{"login_guest", "fail", ""}}));
}

// The difficulty is written as the shortest text for the float: 13.5 here, and 1.2 in the other
// tests rather than the digits of its widened double.
TEST_F(StrategyEventLoggerTest, DifficultyIsTheFloatsShortestText) {
  PrefsStore::SetFloat("crlvdfcb", 13.5f);
  StrategyEventLogger::LogLuckySpin("spin", 1);
  ASSERT_EQ(RealTimeEvents().size(), 1u);
  EXPECT_EQ(RealTimeEvents()[0][2].rfind("1@57@13.5@", 0), 0u) << RealTimeEvents()[0][2];
}

TEST_F(StrategyEventLoggerTest, ProductClickGoesToTheBehaviourLogAsPurchaseClick) {
  // The click goes through the behaviour log and obeys its switch, which this fixture does not
  // turn on by itself.
  Answer(B::kMainActivity, "isUserBehaviorLogEnable", true);
  // The 800 coins appear only as the granted amount; the balance stays 100 because this is a click
  // and not a completed purchase. Price and product are joined into "ext", and "1_1" takes the
  // source field.
  StrategyEventLogger::LogSkuClick("coin_20", 4.99, 800, "1_1");
  EXPECT_TRUE(RealTimeEvents().empty());
  ASSERT_EQ(FirebaseEvents().size(), 1u);
  EXPECT_EQ(FirebaseEvents()[0][0], "purchase_click");
  EXPECT_EQ(FirebaseEvents()[0][1],
            R"({"info":"57@100@0@800@0@0@0@0@1_1@0","ext":"4.99@coin_20"})");
}

}  // namespace
}  // namespace qv
