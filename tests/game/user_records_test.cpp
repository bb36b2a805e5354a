/*
 * Checks the player records kept in the preferences: when ads, rating requests, locks and rewards
 * are allowed, and how counters, flags and star thresholds are stored. Nearly every test writes
 * some state, calls a UserRecords method, and then reads the answer or the raw preference key.
 * Calling NewRun() in between reloads the preferences from disk, so a value that is still there
 * afterwards was really saved. Time, configuration and platform answers come from a fixed clock
 * and a fake bridge. Raw key names are spelled out because existing installs already hold data
 * under them.
 */
#include "game/user_records.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/net/network_state.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/log.h"
#include "game/game_master.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"
#include "levels/user_tolerance_record.h"
#include "platform/platform_bridge.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Tier = UserRecords::InterstialTier;

// Kept in seconds, while the device clock takes milliseconds. It still fits a 32-bit int, which is
// how the times are stored in the preferences.
constexpr int64_t kNow = 1'700'000'000;  // 14 Nov 2023, 22:13 UTC

// Swallows the log lines, since some tests feed in broken configuration on purpose.
void Quiet(LogLevel, const std::string&) {}

// A platform whose answers are plain fields the test can set, and which notes the reports it
// receives in order. With remoteConfig unset, the bridge answers that there is no remote
// configuration.
class RecordsBridge : public PlatformBridge {
 public:
  std::optional<std::string> remoteConfig;
  std::string actConfig;
  bool hill = false;
  bool subscribed = false;
  std::vector<int> challengeLevels;
  std::vector<bool> levelFinishes;

  std::optional<std::string> GetConfigString(bool) override { return remoteConfig; }
  std::string GetActConfig() override { return actConfig; }
  bool IsHill() override { return hill; }
  bool IsSubscriptionAvailable() override { return subscribed; }
  void SetDailyChallengeEnableLevel(int level) override { challengeLevels.push_back(level); }
  void RecordLevelFinish(bool finished) override { levelFinishes.push_back(finished); }
};

// Gives each test its own empty data folder and a clock standing at kNow. Much of the state
// involved is global, so TearDown has to put back everything a test may have changed.
class UserRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetSink(&Quiet);
    // The folder has to be in place before NewRun(), which loads the preferences from it.
    DataFolder::Set(tmp_.path());
    DeviceClock::SetFixed(kNow * 1000);
    NewRun();
  }
  void TearDown() override {
    if (master_) SceneObject::DestroyImmediate(master_);
    // The level controller outlives the master object: leave its tracker with no history.
    std::filesystem::remove(CacheUtil::GetPath(UserToleranceRecord::kFileName));
    LevelController::Instance().userTolerance.OnInit();
    Engine::Reset();
    UserRecords::ResetRunState();
    UserItems::ReloadFromStore();
    AppGlobals::PlatformAPI.reset();
    ActivityScheduler::ResetConfig();
    LevelController::ResetInstance();
    // The subscription test takes the network away, and this gives it back to the tests that
    // follow.
    NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
    DeviceClock::Set(nullptr);
    DataFolder::Set("");
    Log::SetSink(nullptr);
  }
  // A new process: only the saved preferences remain.
  void NewRun() {
    UserRecords::ResetRunState();
    // Load drops whatever was written but not saved, and this is what gives the checks after
    // NewRun() their meaning. The item amounts are reloaded after it because they are taken from
    // the store.
    PlayerPrefs::Load();
    UserItems::ReloadFromStore();
    LevelController::ResetInstance();
    ActivityScheduler::ResetConfig();
    // The new bridge has default answers and empty lists. Settings such as subscribed have to be
    // made again after every NewRun().
    bridge_ = std::make_shared<RecordsBridge>();
    AppGlobals::PlatformAPI = bridge_;
  }
  void Remote(std::string json) { bridge_->remoteConfig = std::move(json); }
  // Counts back from kNow and not from the current clock, so after Advance() the real gap is
  // longer by the time advanced.
  static void SecondsSinceLastInterstitial(int seconds) {
    PrefsStore::SetInt(UserRecords::LAST_SHOW_INTERSTIAL_TIME, static_cast<int>(kNow - seconds));
  }
  // The master object, whose behaviour statistics own the tolerance tracker.
  UserBehaviorStats& Stats() {
    if (!master_) {
      Engine::Reset();
      master_ = SceneObject::Create("GameMaster");
      master_->AddComponent<GameMaster>();
    }
    return *GameMaster::userData();
  }

  test::TempFolder tmp_;
  std::shared_ptr<RecordsBridge> bridge_;
  SceneObject* master_ = nullptr;
};

TEST_F(UserRecordsTest, FirstLaunchIsSettledOncePerInstall) {
  UserRecords::Init();
  EXPECT_TRUE(UserRecords::IsFirstLaunch());
  // The flag is stored the other way round from what one might expect: 0 means the first launch is
  // over. The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PrefsStore::GetInt("us_first_launch", -1), 0);
  EXPECT_EQ(UserRecords::GetFirstLaunchTime(), PrefsStore::DateTime(std::chrono::seconds(kNow)));
  // Nothing is saved by the set-up itself; the next writer's save keeps it.
  UserRecords::SetSkippedLevel(false);

  // An hour later, so a first launch time that was written again would differ from kNow.
  DeviceClock::Advance(3'600'000);
  NewRun();
  EXPECT_FALSE(UserRecords::IsFirstLaunch());
  EXPECT_EQ(UserRecords::GetFirstLaunchTime(), PrefsStore::DateTime(std::chrono::seconds(kNow)))
      << "the first launch time is not moved";
}

TEST_F(UserRecordsTest, FirstLaunchTimeDefaultsToTheServerTime) {
  // Only the flag is stored here, not the time, so the time has to come from the fallback, which
  // at this point is kNow.
  PrefsStore::SetInt("us_first_launch", 0);  // an install from before the time was kept
  EXPECT_FALSE(UserRecords::IsFirstLaunch());
  EXPECT_EQ(UserRecords::GetFirstLaunchTime(), PrefsStore::DateTime(std::chrono::seconds(kNow)));
}

TEST_F(UserRecordsTest, NonPayingPlayerWaitsForTheIntervalThenTheTiersDecide) {
  // 30 seconds is inside the built-in interval of 60. Levels 21, 33, 81 and 500 would pass the
  // tiers, so their refusal comes from the interval alone.
  SecondsSinceLastInterstitial(30);
  for (int level : {1, 21, 33, 81, 500}) {
    EXPECT_FALSE(UserRecords::ShouldShowInterstialAd(level)) << level;
  }
  DeviceClock::Advance(31'000);  // 61 s since the last one
  // The first tier whose level is not below the player's decides, and the level must divide by its
  // times. The built-in tiers are {20, 50}, {80, 3} and {1000, 1}: 20 does not divide by 50, 21
  // and 78 divide by 3, 80 does not, and from 81 to 1000 every level shows. 1001 is past the last
  // tier.
  struct Case {
    int level;
    bool show;
  } cases[] = {{20, false}, {21, true},  {22, false},  {80, false},  {78, true},
               {81, true},  {999, true}, {1000, true}, {1001, false}};
  for (const Case& c : cases)
    EXPECT_EQ(UserRecords::ShouldShowInterstialAd(c.level), c.show) << c.level;
}

TEST_F(UserRecordsTest, IntervalIsStrictlyExceeded) {
  // Exactly 60 seconds is still too early, and 61 is enough.
  SecondsSinceLastInterstitial(60);
  EXPECT_FALSE(UserRecords::IsOverInterstialInterval());
  SecondsSinceLastInterstitial(61);
  EXPECT_TRUE(UserRecords::IsOverInterstialInterval());
  // The remote interval replaces the built-in one, so the same 61 seconds now fall short of 120.
  Remote(R"({"interstial": {"interval": 120, "interval_enable": 1}})");
  EXPECT_FALSE(UserRecords::IsOverInterstialInterval());
  EXPECT_FALSE(UserRecords::ShouldShowInterstialAd(21));
}

TEST_F(UserRecordsTest, RemoteIntervalSwitchAndTiers) {
  // Five seconds is well inside the interval, so every row that shows an ad also proves that
  // interval_enable 0 switches the wait off.
  SecondsSinceLastInterstitial(5);
  // In the unsorted row, level 49 belongs to the tier up to 50 and divides by 7. Were the list
  // taken in its given order, the tier up to 100 would come first. A tier with times 0 must be
  // caught before the remainder is taken, as dividing by 0 is undefined. In the last row the
  // built-in interval is back, which refuses level 21 although its tier would allow it.
  struct Case {
    const char* what;
    const char* config;
    int level;
    bool show;
  } cases[] = {
      {"switch off: the tiers alone", R"({"interstial": {"interval_enable": 0,
        "multiple": [{"level": 10, "times": 2}]}})",
       4, true},
      {"switch off, not a multiple", R"({"interstial": {"interval_enable": 0,
        "multiple": [{"level": 10, "times": 2}]}})",
       5, false},
      {"a present object without the switch reads 0", R"({"interstial": {
        "multiple": [{"level": 10, "times": 1}]}})",
       3, true},
      {"no multiple array: none", R"({"interstial": {"interval_enable": 0}})", 21, false},
      {"empty multiple array: none", R"({"interstial": {"interval_enable": 0, "multiple": []}})",
       81, false},
      {"unsorted tiers are sorted, null items skipped", R"({"interstial": {"interval_enable": 0,
        "multiple": [{"level": 100, "times": 1}, null, {"level": 50, "times": 7}]}})",
       49, true},
      {"beyond the last tier", R"({"interstial": {"interval_enable": 0,
        "multiple": [{"level": 10, "times": 1}]}})",
       11, false},
      {"a tier of times 0 shows nothing", R"({"interstial": {"interval_enable": 0,
        "multiple": [{"level": 10, "times": 0}, {"level": 20, "times": 1}]}})",
       4, false},
      {"the next tier is not hurt by it", R"({"interstial": {"interval_enable": 0,
        "multiple": [{"level": 10, "times": 0}, {"level": 20, "times": 1}]}})",
       15, true},
      {"numeric text reads as numbers", R"({"interstial": {"interval_enable": "0",
        "multiple": [{"level": "30", "times": "3"}]}})",
       27, true},
      {"unreadable configuration: built-in values", "not json", 21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text changes between rows without any reset, so the configuration must not be kept from
    // one call to the next.
    Remote(c.config);
    EXPECT_EQ(UserRecords::ShouldShowInterstialAd(c.level), c.show);
  }
}

TEST_F(UserRecordsTest, BuiltInTiersOnlyWithoutAnInterstialNode) {
  EXPECT_EQ(UserRecords::GetInterstialTiers(), (std::vector<Tier>{{20, 50}, {80, 3}, {1000, 1}}));
  // A null node counts as no node and leaves the three built-in tiers in force.
  Remote(R"({"interstial": null})");
  EXPECT_EQ(UserRecords::GetInterstialTiers().size(), 3u);
  // A list that is present replaces the built-in tiers entirely and is not merged with them. The
  // item without times is kept and reads 0.
  Remote(R"({"interstial": {"multiple": [{"level": 5, "times": 2}, {"level": 9}]}})");
  EXPECT_EQ(UserRecords::GetInterstialTiers(), (std::vector<Tier>{{5, 2}, {9, 0}}));
}

TEST_F(UserRecordsTest, TierListIsSortedInPlaceAndEmptyAnswersFalse) {
  std::vector<Tier> tiers{{80, 3}, {20, 50}, {1000, 1}};
  // 81 is above 20 and 80, so the tier up to 1000 decides, and every level divides by its times of
  // 1.
  EXPECT_TRUE(UserRecords::ShouldShowInterstialAdByLevel(81, tiers));
  // The caller's own vector is reordered by the call, so code that passes a list in must not rely
  // on its old order.
  EXPECT_EQ(tiers, (std::vector<Tier>{{20, 50}, {80, 3}, {1000, 1}}));
  std::vector<Tier> none;
  EXPECT_FALSE(UserRecords::ShouldShowInterstialAdByLevel(100, none));
}

TEST_F(UserRecordsTest, PayingPlayerSeesEveryThirdLevelAbove30AfterEightShopViews) {
  SecondsSinceLastInterstitial(1);                // the interval plays no part
  Remote(R"({"interstial": {"multiple": []}})");  // nor do the tiers
  // Level 33 with 8 shop views meets every condition, and each refused row fails just one: 30
  // divides by 3 but is not above 30, 34 does not divide by 3, and 7 views are one short. Having
  // bought something and being a hill player count alike.
  struct Case {
    const char* what;
    bool purchased, hill;
    int shopViews, level;
    bool show;
  } cases[] = {
      {"purchased", true, false, 8, 33, true},
      {"hill", false, true, 8, 33, true},
      {"level 30", true, false, 8, 30, false},
      {"not a multiple of 3", true, false, 8, 34, false},
      {"7 shop views", true, false, 7, 33, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both marks are written for every row, so that the purchase of one row does not carry over
    // into the next.
    PrefsStore::SetBool("is_purchased", c.purchased);
    bridge_->hill = c.hill;
    PrefsStore::SetInt("shop_view_cnt", c.shopViews);
    EXPECT_EQ(UserRecords::ShouldShowInterstialAd(c.level), c.show);
  }
}

TEST_F(UserRecordsTest, InterstitialTimeIsStoredAndSaved) {
  UserRecords::RecordInterstialShowTime();
  // The test itself saves nothing, so the time read below is there only because the method saved
  // it.
  NewRun();
  EXPECT_EQ(PrefsStore::GetInt("last_show_interstial_time", 0), kNow);
  EXPECT_FALSE(UserRecords::IsOverInterstialInterval());
}

TEST_F(UserRecordsTest, RateUsGate) {
  bridge_->actConfig = R"({"control": {"rate": {"trigger_levels": [1]}}})";
  EXPECT_TRUE(UserRecords::IsShowRateUs(1));
  EXPECT_FALSE(UserRecords::IsShowRateUs(0)) << "below the trigger level";
  // With 5 as the last level asked on, 5 is refused and 6 allowed: the level has to be above the
  // last one, not equal to it.
  PrefsStore::SetInt("last_show_rate_us_level", 5);
  EXPECT_FALSE(UserRecords::IsShowRateUs(5));
  EXPECT_TRUE(UserRecords::IsShowRateUs(6));

  bridge_->actConfig = R"({"control": {"rate": {"trigger_levels": [10]}}})";
  // The parsed configuration is dropped so that the new trigger level counts. Level 9 would pass
  // the last-asked rule, so the trigger level of 10 is what refuses it.
  ActivityScheduler::ResetConfig();
  EXPECT_FALSE(UserRecords::IsShowRateUs(9)) << "the activity is off there";
}

TEST_F(UserRecordsTest, BombLocksUntilLevel9IsPassed) {
  // With no level passed, the hint, the big hint and the shuffle are already open. Only the bomb
  // waits.
  EXPECT_FALSE(UserRecords::IsLockHint() || UserRecords::IsLockBigHint() ||
               UserRecords::IsLockShuffle());
  // The lock looks at the highest passed level: after 8 the bomb is still locked, after 9 it is
  // open.
  LevelController::Instance().MaxPassedLevel = 8;
  EXPECT_TRUE(UserRecords::IsLockBomb());
  LevelController::Instance().MaxPassedLevel = 9;
  EXPECT_FALSE(UserRecords::IsLockBomb());
}

TEST_F(UserRecordsTest, CountersStartAt1AndResetTo0) {
  // The four counters share one pattern, so each row brings its key and its three functions. The
  // keys must differ, or one counter would already be above 0 when its row starts.
  struct Case {
    const char* key;
    void (*record)();
    int (*get)();
    void (*reset)();
  } cases[] = {
      {"extra_word_bonus_count", &UserRecords::RecordExtraWordsCount,
       &UserRecords::GetExtraWordsCount, &UserRecords::ResetExtraWordsCount},
      {"daily_challenge_extra_word_bonus_count", &UserRecords::RecordDailyChallengeExtraWordsCount,
       &UserRecords::GetDailyChallengeExtraWordsCount,
       &UserRecords::ResetDailyChallengeExtraWordsCount},
      {"challenge_extra_word_bonus_count", &UserRecords::RecordChallengeExtraWordsCount,
       &UserRecords::GetChallengeExtraWordsCount, &UserRecords::ResetChallengeExtraWordsCount},
      {"wderrcnt", &UserRecords::RecordWordErrorCnt, &UserRecords::GetWordErrorCnt,
       &UserRecords::ResetWordErrorCnt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.get(), 0);
    c.record();
    c.record();
    // Nothing here saves explicitly, so a count of 2 after the reload means each record call saves
    // its own change.
    NewRun();
    EXPECT_EQ(PrefsStore::GetInt(c.key, -1), 2);
    EXPECT_EQ(c.get(), 2);
    // Reset stores a 0 and does not delete the key: with the key gone, the read below would give
    // -1.
    c.reset();
    NewRun();
    EXPECT_EQ(PrefsStore::GetInt(c.key, -1), 0);
  }
}

TEST_F(UserRecordsTest, WrongWordsReachTheConversionEvents) {
  UserRecords::RecordWordErrorCnt();
  UserRecords::RecordWordErrorCnt();
  // The reset falls between the second and third wrong word, which pulls the two counters apart:
  // ours ends at 1 and the other at 3.
  UserRecords::ResetWordErrorCnt();
  UserRecords::RecordWordErrorCnt();
  // The conversion events' own counter is not reset with ours.
  EXPECT_EQ(PrefsStore::GetInt("error_cnt", 0), 3);
  EXPECT_EQ(UserRecords::GetWordErrorCnt(), 1);
}

TEST_F(UserRecordsTest, LevelClearTotalStartsFromTheStars) {
  UserItems::SetAmount(UserItems::star(), 17, false, true);
  // The first read copies the current stars into the total and stores it. From then on the total
  // goes its own way, so raising the stars to 20 leaves it at 17.
  EXPECT_EQ(UserRecords::GetLevelClearProgressTotalStar(), 17);
  UserItems::SetAmount(UserItems::star(), 20, false, true);
  EXPECT_EQ(UserRecords::GetLevelClearProgressTotalStar(), 17) << "taken once";

  // The stars go to both counts: the total moves from 17 to 20 and the player's stars from 20 to
  // 23. Adding to only one would make them drift apart.
  UserRecords::AddLevelClearProgressStar(3);
  NewRun();
  EXPECT_EQ(PrefsStore::GetInt("lvcl_tot_star_count", 0), 20);
  EXPECT_EQ(UserItems::GetStars(), 23);
}

TEST_F(UserRecordsTest, UnlockStarInfoByTotal) {
  // The thresholds are 12, then 30 more for 42, then 40 more each time for 82 and 122. Reaching a
  // threshold counts as having it, so a total of 12 gives {12, 42} while 11 still gives {0, 12}.
  // The steps of 40 hold here because no level statistics exist.
  struct Case {
    int total, last, next;
  } cases[] = {{1, 0, 12},   {11, 0, 12},  {12, 12, 42}, {41, 12, 42},
               {42, 42, 82}, {81, 42, 82}, {85, 82, 122}};
  for (const Case& c : cases) {
    PrefsStore::SetInt("lvcl_tot_star_count", c.total);
    const auto info = UserRecords::CalUnlockStarInfo();
    EXPECT_EQ(info[0], c.last) << c.total;
    EXPECT_EQ(info[1], c.next) << c.total;
  }
}

TEST_F(UserRecordsTest, UnlockStepByTotal) {
  // The step follows the thresholds: 12 until 12 stars are reached, 30 until 42, and after that
  // the late step, which is 40 without statistics.
  struct Case {
    int total, step;
  } cases[] = {{1, 12}, {11, 12}, {12, 30}, {41, 30}, {42, 40}, {200, 40}};
  for (const Case& c : cases) {
    PrefsStore::SetInt("lvcl_tot_star_count", c.total);
    EXPECT_EQ(UserRecords::GetStarUnlockStep(), c.step) << c.total;
  }
}

TEST_F(UserRecordsTest, LateStepFollowsThePastTenLevelsStars) {
  EXPECT_EQ(UserRecords::GetLateStarUnlockStep(), 40) << "no statistics yet";
  // Ten levels of 0, 1 or 2 stars add up to at most 20 and keep the step at 40. Three stars each
  // make 30 and raise it to 60.
  struct Case {
    int starsEach, step;
  } cases[] = {{0, 40}, {1, 40}, {2, 40}, {3, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starsEach);
    // Twelve levels: the past ten are summed, so 10 × stars.
    UserToleranceRecord record;
    // Twelve levels are stored so that the limit of ten shows: with three stars each, summing all
    // of them would give 36 and not 30.
    for (int level = 1; level <= 12; ++level) {
      UserToleranceItem item;
      item.Level = level;
      item.Stars = c.starsEach;
      record.Items.push_back(item);
    }
    record.Count = 12;
    // The tracker reads its history from this file in OnInit(), so the file has to be written
    // first.
    ASSERT_TRUE(CacheUtil::Save(record, UserToleranceRecord::kFileName));
    UserToleranceTracker& tracker = LevelController::Instance().userTolerance;
    tracker.OnInit();
    ASSERT_EQ(tracker.GetPastTenLevelsStars(), 10 * c.starsEach);
    EXPECT_EQ(UserRecords::GetLateStarUnlockStep(), c.step);
  }
}

TEST_F(UserRecordsTest, UnlockStarsAreKeptUntilTheTotalPassesThem) {
  // 20 lies between 12 and 42, so that pair is worked out and saved on the first call.
  PrefsStore::SetInt("lvcl_tot_star_count", 20);
  EXPECT_EQ(UserRecords::GetUnlockStars(), (std::array<int, 2>{12, 42}));
  NewRun();
  EXPECT_EQ(PrefsStore::GetInt("last_star_unlock_num", 0), 12);
  EXPECT_EQ(PrefsStore::GetInt("next_star_unlock_num", 0), 42);

  // {15, 45} is a pair the thresholds could never produce, so getting it back shows that the
  // stored values were used and not worked out again.
  PrefsStore::SetInt("last_star_unlock_num", 15);
  PrefsStore::SetInt("next_star_unlock_num", 45);
  EXPECT_EQ(UserRecords::GetUnlockStars(), (std::array<int, 2>{15, 45})) << "stored pair holds";
  // 46 is past the stored 45, so the pair is worked out anew from the total: 46 lies between 42
  // and 82.
  PrefsStore::SetInt("lvcl_tot_star_count", 46);
  EXPECT_EQ(UserRecords::GetUnlockStars(), (std::array<int, 2>{42, 82})) << "passed: recomputed";
}

TEST_F(UserRecordsTest, NewStarUnlockTakesTheStepOfTheTotalBefore) {
  // A total of 30 gives a step of 30, and the calls do not raise that total. So 42 leads to 72,
  // and 72 leads to 102. Taking the step from the newly unlocked 42 would have used 40 instead.
  PrefsStore::SetInt("lvcl_tot_star_count", 30);
  UserRecords::OnNewStarUnlocked(42);
  UserRecords::OnNewStarUnlocked(72);
  NewRun();
  EXPECT_EQ(UserRecords::GetStarUnlockedCount(), 2);
  EXPECT_EQ(PrefsStore::GetInt("last_star_unlock_num", 0), 72);
  EXPECT_EQ(PrefsStore::GetInt("next_star_unlock_num", 0), 102);
}

TEST_F(UserRecordsTest, IAPGuideTimesCountOnlyOnLevels50To99) {
  // The count runs on from row to row: 49 adds nothing, 50 and 99 add one each, and 100 adds
  // nothing. Both ends of the range are included.
  struct Case {
    int level;
    int count;
  } cases[] = {{49, 0}, {50, 1}, {99, 2}, {100, 2}};
  for (const Case& c : cases) {
    LevelController::Instance().CurrentLevel = c.level;
    UserRecords::RecordIAPGuideShowTimes();
    EXPECT_EQ(UserRecords::GetIAPGuideShowTimes(), c.count) << c.level;
  }
  UserRecords::RecordLastIAPGuideShowLevel(64);
  NewRun();
  EXPECT_EQ(UserRecords::GetIAPGuideShowTimes(), 2);
  EXPECT_EQ(UserRecords::GetLastIAPGuideShowLevel(), 64);
}

TEST_F(UserRecordsTest, FlagsAreSavedAtOnce) {
  // The readers and writers are plain function pointers, so calls that need an argument are
  // wrapped in lambdas without captures. The egg reward flag is read straight from the store.
  struct Case {
    const char* key;
    void (*write)();
    bool (*read)();
  } cases[] = {
      {"is_new_user_reward_claim", [] { UserRecords::SetNewUserRewardsClaimed(true); },
       &UserRecords::IsNewUserRewardsClaimed},
      {"is_skipped_level", [] { UserRecords::SetSkippedLevel(true); },
       &UserRecords::IsSkippedLevel},
      {"daily_entry_click", [] { UserRecords::SetMainEntryClick("daily"); },
       [] { return UserRecords::IsMainEntryClick("daily"); }},
      {"is_show_guide_mole", [] { UserRecords::RecordMiniGameGuideShow("mole"); },
       [] { return UserRecords::IsMiniGameGuideShow("mole"); }},
      {"egg_reward_enable", [] { UserRecords::RecordEggRewardEnable(true); },
       [] { return PrefsStore::GetBool("egg_reward_enable", false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(c.read());
    c.write();
    // There is no save between the write and this reload, so a setter that left saving to somebody
    // else would fail here.
    NewRun();
    EXPECT_EQ(PrefsStore::GetInt(c.key, -1), 1);
    EXPECT_TRUE(c.read());
  }
  // The entry name is part of the key, as in daily_entry_click, so marking one entry or mini game
  // must leave the others unmarked.
  EXPECT_FALSE(UserRecords::IsMainEntryClick("shop")) << "per entry name";
  EXPECT_FALSE(UserRecords::IsMiniGameGuideShow("tooth"));
}

TEST_F(UserRecordsTest, SpinCountRestartsEveryRun) {
  UserRecords::MarkSpinned();
  UserRecords::MarkSpinned();
  EXPECT_EQ(PrefsStore::GetInt("us_lucky_spinned", 0), 2);
  // The running count lives in memory and restarts with the process. The first spin afterwards
  // therefore writes 1 over the stored 2 and does not continue to 3.
  NewRun();
  UserRecords::MarkSpinned();
  EXPECT_EQ(PrefsStore::GetInt("us_lucky_spinned", 0), 1);
}

TEST_F(UserRecordsTest, SkipLevelOfferStartsAt10) {
  // 10 is the default before anything has been recorded.
  EXPECT_EQ(UserRecords::GetNextShowSkipLevel(), 10);
  UserRecords::RecordNextShowSkip(20);
  NewRun();
  EXPECT_EQ(UserRecords::GetNextShowSkipLevel(), 20);
}

TEST_F(UserRecordsTest, LevelFinishGoesToThePlatform) {
  UserRecords::RecordLevelFinish(true);
  UserRecords::RecordLevelFinish(false);
  EXPECT_EQ(bridge_->levelFinishes, (std::vector<bool>{true, false}));
  // Only the global pointer is cleared. The call that follows has to cope with a null platform,
  // and getting through it without a crash is the check.
  AppGlobals::PlatformAPI.reset();
  UserRecords::RecordLevelFinish(true);  // no platform layer: nothing to tell
}

TEST_F(UserRecordsTest, ChallengeEnableLevelIsReportedOncePerInstall) {
  bridge_->actConfig = R"({"control": {"dychl": {"trigger_levels": [15]}}})";
  UserRecords::RecordChallengeEnableLevel();
  UserRecords::RecordChallengeEnableLevel();
  // The new run brings a new bridge with an empty list, while the stored mark survives. An empty
  // list at the end thus shows that the mark alone stops the report.
  NewRun();
  UserRecords::RecordChallengeEnableLevel();
  EXPECT_TRUE(bridge_->challengeLevels.empty()) << "the new run's bridge hears nothing";
  EXPECT_EQ(PrefsStore::GetInt("is_dlch_enable_lv_log", 0), 1);
}

TEST_F(UserRecordsTest, ChallengeEnableLevelReportsTheTriggerLevel) {
  bridge_->actConfig = R"({"control": {"dychl": {"trigger_levels": [15]}}})";
  UserRecords::RecordChallengeEnableLevel();
  UserRecords::RecordChallengeEnableLevel();
  // The number reported is the trigger level from the configuration, and the second call in the
  // same run adds nothing.
  EXPECT_EQ(bridge_->challengeLevels, std::vector<int>{15});
}

TEST_F(UserRecordsTest, ChallengeEnableLevelWaitsForThePlatform) {
  AppGlobals::PlatformAPI.reset();
  UserRecords::RecordChallengeEnableLevel();
  // The mark must not be stored while there is nobody to report to, or the report would be lost
  // for the whole install. Once the platform is back, the next call delivers it.
  EXPECT_FALSE(PrefsStore::HasKey("is_dlch_enable_lv_log"));
  AppGlobals::PlatformAPI = bridge_;
  UserRecords::RecordChallengeEnableLevel();
  EXPECT_EQ(bridge_->challengeLevels.size(), 1u);
}

TEST_F(UserRecordsTest, SubscriptionDiamondsOncePerServerDay) {
  bridge_->subscribed = true;
  // A player who was never rewarded gets the earliest possible date, which makes the reward
  // available without a special case.
  EXPECT_EQ(UserRecords::GetLastRewardDiamondsGotTime(), UserRecords::EarliestDateTime());
  EXPECT_TRUE(UserRecords::IsSubscriptionRewardDiamondsEnabel()) << "never rewarded";

  UserRecords::RecordRewardDiamondsGotTime();
  NewRun();
  // Needed again because NewRun() made a bridge without a subscription. Without it the refusal
  // below would come from the missing subscription and not from the date.
  bridge_->subscribed = true;
  EXPECT_EQ(UserRecords::GetLastRewardDiamondsGotTime(),
            PrefsStore::DateTime(std::chrono::seconds(kNow)));
  EXPECT_FALSE(UserRecords::IsSubscriptionRewardDiamondsEnabel());
  // Exactly 24 hours on is the same time on the next day, so the reward opens again.
  DeviceClock::Advance(24LL * 3600 * 1000);
  EXPECT_TRUE(UserRecords::IsSubscriptionRewardDiamondsEnabel());

  // The date condition is met from here on, so each refusal below has a single cause: first the
  // missing subscription, then the missing network.
  bridge_->subscribed = false;
  EXPECT_FALSE(UserRecords::IsSubscriptionRewardDiamondsEnabel());
  bridge_->subscribed = true;
  NetworkState::SetReachability(NetworkReachability::kNotReachable);
  EXPECT_FALSE(UserRecords::IsSubscriptionRewardDiamondsEnabel());
}

}  // namespace
}  // namespace qv
