/*
 * Covers the counters of how the player uses props, video ads, the shop and single levels. A stats
 * object copies stored counts into its fields when it is made, but the store stays the source: a
 * record call raises the stored count, saves it and brings the field up to date. The per-level
 * counters share one stored level number, and a call for another level first sets them to 0. Many
 * tests reload the prefs before checking, so that a count which was raised but not saved would be
 * noticed.
 */
#include "core/player/user_behavior_stats.h"

#include <gtest/gtest.h>

#include "core/ports.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/port.h"
#include "game/wiring/wiring.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// The default of -1 keeps a missing key from passing for a stored 0.
int Stored(const char* key) { return PrefsStore::GetInt(key, -1); }

class UserBehaviorStatsTest : public ::testing::Test {
 protected:
  // The per-level getters ask the level controller for the current level, so a level set by an
  // earlier test must not remain.
  void SetUp() override {
    DataFolder::Set(tmp_.path());
    PlayerPrefs::Load();
    LevelController::ResetInstance();
  }
  void TearDown() override {
    AppGlobals::PlatformAPI.reset();
    // InstallCorePorts fills the ports for the whole process. Without this reset, ad views in
    // later tests would still reach the limit counter.
    core::ports().recordAdViewCountForLimit.Reset();
    LevelController::ResetInstance();
    DataFolder::Set("");
  }
  // Only what was saved survives into the next run.
  static void Restart() { PlayerPrefs::Load(); }
  static void SetCurrentLevel(int level) { LevelController::Instance().CurrentLevel = level; }

  test::TempFolder tmp_;
};

TEST_F(UserBehaviorStatsTest, PropertiesAreTheStoredCountsAtCreation) {
  PrefsStore::SetFloat("user_try_max_num", 7.5f);
  PrefsStore::SetInt("prop_use_cnt", 9);
  PrefsStore::SetInt("hint_use_cnt", 4);
  PrefsStore::SetInt("bomb_use_cnt", 3);
  PrefsStore::SetInt("bighint_use_cnt", 2);
  PrefsStore::SetInt("video_ad_view_cnt", 11);
  UserBehaviorStats stats;
  EXPECT_FLOAT_EQ(stats.UserTryLimit, 7.5f);
  EXPECT_EQ(stats.PropUsedCount, 9);
  EXPECT_EQ(stats.HintUsedCount, 4);
  EXPECT_EQ(stats.BombUsedCount, 3);
  EXPECT_EQ(stats.BigHintUsedCount, 2);
  EXPECT_EQ(stats.VideoAdViewCount, 11);

  // With nothing stored, the try limit falls back to 5 and the counts to 0.
  PlayerPrefs::DeleteAll();
  UserBehaviorStats fresh;
  EXPECT_FLOAT_EQ(fresh.UserTryLimit, 5.0f);
  EXPECT_EQ(fresh.PropUsedCount + fresh.HintUsedCount + fresh.VideoAdViewCount, 0);
}

TEST_F(UserBehaviorStatsTest, HintGuideCountsAsLearnedFromTheSecondHint) {
  UserBehaviorStats stats;
  stats.RecordUsedProp(PropKind::Hint);
  Restart();
  EXPECT_EQ(Stored("hint_use_cnt"), 1);
  // One hint is not enough: the flag is written when the count goes from 1 to 2.
  EXPECT_FALSE(PrefsStore::HasKey("hintGuide"));
  stats.RecordUsedProp(PropKind::Hint);
  Restart();
  EXPECT_EQ(Stored("hint_use_cnt"), 2);
  EXPECT_TRUE(PrefsStore::GetBool("hintGuide", false));
  EXPECT_EQ(stats.HintUsedCount, 2);
  EXPECT_EQ(stats.GetPropCount(), 2);
}

TEST_F(UserBehaviorStatsTest, EachKindCountsUnderItsKeyAndAllRaiseTheTotal) {
  struct Case {
    PropKind kind;
    const char* key;
    int UserBehaviorStats::*property;
  } cases[] = {
      {PropKind::Bomb, "bomb_use_cnt", &UserBehaviorStats::BombUsedCount},
      {PropKind::Hint, "hint_use_cnt", &UserBehaviorStats::HintUsedCount},
      {PropKind::BigHint, "bighint_use_cnt", &UserBehaviorStats::BigHintUsedCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new store and a new stats object for each kind keep the expected total at 3; otherwise it
    // would run on to 6 and 9.
    PlayerPrefs::DeleteAll();
    UserBehaviorStats stats;
    for (int i = 0; i < 3; ++i) stats.RecordUsedProp(c.kind);
    Restart();
    EXPECT_EQ(Stored(c.key), 3);
    EXPECT_EQ(Stored("prop_use_cnt"), 3);
    EXPECT_EQ(stats.*c.property, 3);
    EXPECT_EQ(stats.PropUsedCount, 3);
    // Three hints pass the mark of two and set the flag, so its absence can be checked for the
    // other kinds only.
    if (c.kind != PropKind::Hint) {
      EXPECT_FALSE(PrefsStore::HasKey("hintGuide"));
    }
  }
}

TEST_F(UserBehaviorStatsTest, CountsComeFromTheStoreNotTheSnapshot) {
  UserBehaviorStats stats;
  // Another writer (the cloud sync) moved the count after creation.
  PrefsStore::SetInt("bomb_use_cnt", 10);
  PrefsStore::SetInt("prop_use_cnt", 20);
  // The fields still hold 0 from creation. The call reads 10 and 20 from the store and raises them
  // to 11 and 21. Counting on from the fields would store 1 and lose what the other writer added.
  stats.RecordUsedProp(PropKind::Bomb);
  EXPECT_EQ(stats.BombUsedCount, 11);
  EXPECT_EQ(stats.PropUsedCount, 21);
}

TEST_F(UserBehaviorStatsTest, UnknownKindRaisesOnlyTheTotal) {
  UserBehaviorStats stats;
  // A value that matches no known kind is still a used prop, but it has no key of its own to
  // raise.
  stats.RecordUsedProp(static_cast<PropKind>(7));
  Restart();
  EXPECT_EQ(Stored("prop_use_cnt"), 1);
  for (const char* key : {"bomb_use_cnt", "hint_use_cnt", "bighint_use_cnt"}) {
    EXPECT_FALSE(PrefsStore::HasKey(key)) << key;
  }
}

TEST_F(UserBehaviorStatsTest, VideoViewsAreSavedAndReachTheAdLimit) {
  int limitCalls = 0;
  ScopedPort limit(core::ports().recordAdViewCountForLimit, [&] {
    // The count is already stored when the limit counter hears of it.
    EXPECT_EQ(Stored("video_ad_view_cnt"), limitCalls + 1);
    ++limitCalls;
  });
  UserBehaviorStats stats;
  stats.RecordVidoeAdView();
  stats.RecordVidoeAdView();
  Restart();
  EXPECT_EQ(stats.GetVideoViewCount(), 2);
  EXPECT_EQ(stats.VideoAdViewCount, 2);
  EXPECT_EQ(limitCalls, 2);
}

// The platform puts the player in the rewarded-video limit test.
class AdLimitBridge : public PlatformBridge {
 public:
  int GetAdLimitTestType() override { return 2; }
  int GetAdLimitCount() override { return 10; }
};

TEST_F(UserBehaviorStatsTest, VideoViewsCountTowardsTheFeatureConfigLimit) {
  // Puts the game's own handlers in the ports, so a view goes from the stats object through the
  // port to the counter stored under almcnt.
  InstallCorePorts();
  AppGlobals::PlatformAPI = std::make_shared<AdLimitBridge>();
  UserBehaviorStats stats;
  stats.RecordVidoeAdView();
  stats.RecordVidoeAdView();
  Restart();
  EXPECT_EQ(Stored("video_ad_view_cnt"), 2);
  // The limit counter is read after the reload as well, so it must have been saved and not just
  // raised in memory.
  EXPECT_EQ(Stored("almcnt"), 2);
}

TEST_F(UserBehaviorStatsTest, ShopViewsAreSaved) {
  UserBehaviorStats stats;
  EXPECT_EQ(stats.GetShopViewCount(), 0);
  for (int i = 0; i < 3; ++i) stats.RecordShopViewCount();
  Restart();
  EXPECT_EQ(stats.GetShopViewCount(), 3);
}

TEST_F(UserBehaviorStatsTest, PerLevelErrorsFollowTheLevelGiven) {
  // Level 7 is already the level the counters belong to, so the errors add up and the hints and
  // coins are kept.
  PrefsStore::SetInt("last_user_date_level", 7);
  PrefsStore::SetInt("level_hint_cnt", 2);
  PrefsStore::SetInt("level_cost_coin", 100);
  UserBehaviorStats stats;
  stats.AddTotalErrorCnt(7);
  stats.AddTotalErrorCnt(7);
  Restart();
  EXPECT_EQ(Stored("level_error_cnt"), 2);
  EXPECT_EQ(Stored("total_error_cnt"), 2);
  EXPECT_EQ(Stored("level_hint_cnt"), 2) << "same level: the other counters stay";

  // Level 8 differs from the stored 7, so the level counters go to 0 before this error is added,
  // which leaves 1. The total belongs to no level and goes on from 2 to 3.
  stats.AddTotalErrorCnt(8);
  Restart();
  EXPECT_EQ(Stored("last_user_date_level"), 8);
  EXPECT_EQ(Stored("level_error_cnt"), 1);
  EXPECT_EQ(Stored("level_hint_cnt"), 0);
  EXPECT_EQ(Stored("level_cost_coin"), 0);
  EXPECT_EQ(stats.GetTotalErrorCnt(), 3);
}

TEST_F(UserBehaviorStatsTest, PerLevelHintsFollowTheLevelGiven) {
  UserBehaviorStats stats;
  stats.AddTotalHintCnt(3);
  stats.AddTotalHintCnt(3);
  // An error on the same level leaves the two hints alone. The hint on level 4 then clears both
  // counters before it counts itself, so the errors end at 0 and the level's hints at 1, while the
  // total of hints reaches 3.
  stats.AddTotalErrorCnt(3);
  stats.AddTotalHintCnt(4);
  Restart();
  EXPECT_EQ(stats.GetTotalHintCnt(), 3);
  EXPECT_EQ(Stored("last_user_date_level"), 4);
  EXPECT_EQ(Stored("level_hint_cnt"), 1);
  EXPECT_EQ(Stored("level_error_cnt"), 0);
}

TEST_F(UserBehaviorStatsTest, GettersOfAnotherLevelMoveTheCountersToTheCurrentOne) {
  struct Case {
    const char* what;
    int (UserBehaviorStats::*get)();
  } cases[] = {
      {"errors", &UserBehaviorStats::GetLevelErrorCnt},
      {"hints", &UserBehaviorStats::GetLevelHintCnt},
      {"coins", &UserBehaviorStats::GetLevelCostCoinCnt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first getter to see level 6 clears the counters of all three, so the values for level 5
    // are put back for each getter.
    PlayerPrefs::DeleteAll();
    PrefsStore::SetInt("last_user_date_level", 5);
    PrefsStore::SetInt("level_error_cnt", 4);
    PrefsStore::SetInt("level_hint_cnt", 3);
    PrefsStore::SetInt("level_cost_coin", 90);
    UserBehaviorStats stats;
    SetCurrentLevel(5);
    EXPECT_GT((stats.*c.get)(), 0) << "the current level's own counter";
    // The stored level is still 5, so reading is not a plain read here: the getter clears the
    // three counters, saves 6 as their level and returns 0.
    SetCurrentLevel(6);
    EXPECT_EQ((stats.*c.get)(), 0);
    Restart();
    EXPECT_EQ(Stored("last_user_date_level"), 6);
    EXPECT_EQ(Stored("level_error_cnt") + Stored("level_hint_cnt") + Stored("level_cost_coin"), 0);
  }
}

TEST_F(UserBehaviorStatsTest, CoinsSpentAddUpForTheCurrentLevel) {
  SetCurrentLevel(12);
  PrefsStore::SetInt("last_user_date_level", 11);
  PrefsStore::SetInt("level_error_cnt", 5);
  UserBehaviorStats stats;
  // An amount of 0 or less does not even move the counters to the current level 12, so level 11
  // keeps its 5 errors.
  stats.AddLevelCostCoins(0);
  stats.AddLevelCostCoins(-5);
  EXPECT_EQ(Stored("last_user_date_level"), 11) << "nothing spent changes nothing";
  EXPECT_EQ(Stored("level_error_cnt"), 5);

  // The first real amount moves the counters from level 11 to 12, which clears the 5 errors. The
  // second finds the level unchanged and adds up: 50 + 25 = 75.
  stats.AddLevelCostCoins(50);
  stats.AddLevelCostCoins(25);
  Restart();
  EXPECT_EQ(Stored("last_user_date_level"), 12);
  EXPECT_EQ(Stored("level_error_cnt"), 0);
  EXPECT_EQ(stats.GetLevelCostCoinCnt(), 75);
}

TEST_F(UserBehaviorStatsTest, RatingStepByRating) {
  UserBehaviorStats stats;
  struct Case {
    float rating;
    int k;
  } cases[] = {{0, 32}, {399.9f, 32}, {400, 24}, {899, 24}, {900, 16}, {2500, 16}};
  // The step shrinks as the rating grows: 32 below 400, 24 from 400, 16 from 900. The rating is
  // compared as a fraction, so 399.9 still gives 32 and is not rounded up to 400.
  for (const Case& c : cases) EXPECT_EQ(stats.GetK(c.rating), c.k) << c.rating;
  EXPECT_EQ(stats.GetM(), 400);
}

}  // namespace
}  // namespace qv
