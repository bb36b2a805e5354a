#pragma once
// Per-install flags and counters that no single feature owns (launch, ad pacing, rating prompt,
// locks, rewards, guide flags ...). They all live in the preferences store, and setters save at
// once unless their comment says otherwise, so a crash never loses them.
//
// Whether this run is the install's first launch is settled on the first use in the run.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/prefs_store.h"

namespace qv {

class UserRecords {
 public:
  static constexpr const char* kFirstLaunchKey = "us_first_launch";
  static constexpr const char* kFirstLaunchTimeKey = "us_first_launch_time";
  static constexpr const char* kLastRateUsLevelKey = "last_show_rate_us_level";
  static constexpr const char* KEY_IS_NEW_USER_REWARD_CLAIM = "is_new_user_reward_claim";
  static constexpr const char* LAST_SHOW_INTERSTIAL_TIME = "last_show_interstial_time";
  static constexpr const char* kLuckySpinnedKey = "us_lucky_spinned";
  static constexpr const char* kEggRewardEnableKey = "egg_reward_enable";
  static constexpr const char* kExtraWordsKey = "extra_word_bonus_count";
  static constexpr const char* kDailyChallengeExtraWordsKey =
      "daily_challenge_extra_word_bonus_count";
  static constexpr const char* kChallengeExtraWordsKey = "challenge_extra_word_bonus_count";
  static constexpr const char* kLevelClearTotalStarKey = "lvcl_tot_star_count";
  static constexpr const char* kLastStarUnlockKey = "last_star_unlock_num";
  static constexpr const char* kNextStarUnlockKey = "next_star_unlock_num";
  static constexpr const char* kStarUnlockCountKey = "star_unlock_count";
  static constexpr const char* kEntryClickSuffix = "_entry_click";
  static constexpr const char* kSkippedLevelKey = "is_skipped_level";
  static constexpr const char* kLastIAPGuideLevelKey = "last_iap_guide_show_level";
  static constexpr const char* kIAPGuideShowTimesKey = "iapgscnt";
  static constexpr const char* kWordErrorKey = "wderrcnt";
  static constexpr const char* LAST_SUBSCRIPTION_REWARD_DIAMONDS_TIME = "last_reward_diamonds_time";
  static constexpr const char* kNextShowSkipLevelKey = "next_show_skip_level";
  static constexpr const char* kChallengeEnableLoggedKey = "is_dlch_enable_lv_log";
  static constexpr const char* KEY_IS_SHOW_GUIDE = "is_show_guide";

  // One row of the interstitial pacing table: levels up to `level` show an interstitial on every
  // multiple of `times`.
  struct InterstialTier {
    int level = 0;
    int times = 0;
    bool operator==(const InterstialTier&) const = default;
  };

  // Makes sure the first-launch set-up has run (start-up calls it).
  static void Init();
  // Whether this run is the install's very first; every later run says no.
  static bool IsFirstLaunch();
  // The device's date-time at the first launch; the server time when never stored.
  static PrefsStore::DateTime GetFirstLaunchTime();

  // The rate-us activity is on at that level and the prompt has not shown at it or later.
  static bool IsShowRateUs(int level);

  static bool IsLockHint() { return false; }
  static bool IsLockBigHint() { return false; }
  static bool IsLockShuffle() { return false; }
  // Bombs open once level 9 is passed.
  static bool IsLockBomb();

  static bool IsNewUserRewardsClaimed();
  static void SetNewUserRewardsClaimed(bool claimed);

  // Non-paying players: the remote interval, then the level tiers. Paying players: every third
  // level above 30 once the shop was opened more than 7 times.
  static bool ShouldShowInterstialAd(int level);
  // Strictly more than the remote interval has passed since the last interstitial.
  static bool IsOverInterstialInterval();
  static bool ShouldLoadInterstialAd(int level);
  // The remote "interstial"."multiple" tiers, or the built-in ones without an "interstial" node.
  static std::vector<InterstialTier> GetInterstialTiers();
  // Sorts the tiers by level (in place); the first tier reaching the level decides.
  static bool ShouldShowInterstialAdByLevel(int level, std::vector<InterstialTier>& tiers);
  static void RecordInterstialShowTime();

  static void MarkSpinned();
  static void RecordEggRewardEnable(bool enable);
  static void RecordLevelFinish(bool finished);

  static void RecordExtraWordsCount();
  static void RecordDailyChallengeExtraWordsCount();
  static void RecordChallengeExtraWordsCount();
  static int GetExtraWordsCount();
  static int GetDailyChallengeExtraWordsCount();
  static int GetChallengeExtraWordsCount();
  static void ResetExtraWordsCount();
  static void ResetDailyChallengeExtraWordsCount();
  static void ResetChallengeExtraWordsCount();

  // The stored total, or (absent or 0) the current stars, stored.
  static int GetLevelClearProgressTotalStar();
  // Adds to the total and to the player's stars (notified and saved).
  static void AddLevelClearProgressStar(int stars);
  // [last, next] star totals of the star unlocks.
  static std::array<int, 2> GetUnlockStars();
  static std::array<int, 2> CalUnlockStarInfo();
  static void OnNewStarUnlocked(int starTotal);
  static int GetStarUnlockedCount();
  static int GetStarUnlockStep();
  static int GetLateStarUnlockStep();

  static bool IsMainEntryClick(std::string_view name);
  static void SetMainEntryClick(std::string_view name);
  static bool IsSkippedLevel();
  static void SetSkippedLevel(bool skipped);

  static void RecordLastIAPGuideShowLevel(int level);
  static int GetLastIAPGuideShowLevel();
  // Counts only while the current level is 50 to 99.
  static void RecordIAPGuideShowTimes();
  static int GetIAPGuideShowTimes();

  static void RecordWordErrorCnt();
  static void ResetWordErrorCnt();
  static int GetWordErrorCnt();

  // Online, subscribed, and the server day is later than the last diamonds reward.
  static bool IsSubscriptionRewardDiamondsEnabel();
  static void RecordRewardDiamondsGotTime();
  // The earliest representable date-time when never rewarded.
  static PrefsStore::DateTime GetLastRewardDiamondsGotTime();
  static PrefsStore::DateTime EarliestDateTime();

  static int GetNextShowSkipLevel();
  static void RecordNextShowSkip(int level);

  // Reports the daily-challenge trigger level to the platform once per install.
  static void RecordChallengeEnableLevel();

  static void RecordMiniGameGuideShow(std::string_view mode);
  static bool IsMiniGameGuideShow(std::string_view mode);

  // Forgets this run's first-launch answer and spin count, as a new process would (tests of
  // several launches).
  static void ResetRunState();

 private:
  static void EnsureSetUp();
};

}  // namespace qv
