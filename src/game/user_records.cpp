/*
 * Answers pacing, unlock and reward questions from counters and flags in PrefsStore, combined with
 * live values such as the current level, server time and remote switches. Apart from
 * EarliestDateTime and ResetRunState, the public methods defined here call EnsureSetUp first, so
 * whichever is used first in a run settles the first-launch answer. That answer and the spin count
 * sit in one process-wide RunState; the other values are read from the store on demand. Star
 * unlocks form a chain: the running total picks a band, the band gives a last and next goal, and
 * the stored pair is reused until the total passes it.
 */
#include "game/user_records.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/time/date_time.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "core/util/misc_util.h"
#include "economy/purchase_data.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/util/log.h"
#include "game/game_master.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"
#include "services/account/remote_switches.h"
#include "services/analytics/conversion_event_trigger.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

struct RunState {
  bool set_up = false;
  bool first_launch = false;
  int lucky_spin_count = 0;
};

// The function-local static is built on first use and lives as long as the process, so callers
// share one state and may hold the reference across calls.
RunState& State() {
  static RunState state;
  return state;
}

void Increment(const char* key) {
  PrefsStore::AddInt(key, 1);
  PrefsStore::Save();
}

void SetIntAndSave(const char* key, int value) {
  PrefsStore::SetInt(key, value);
  PrefsStore::Save();
}

void SetBoolAndSave(const std::string& key, bool value) {
  PrefsStore::SetBool(key, value);
  PrefsStore::Save();
}

// The remote "interstial" object, or a missing node when the configuration has none (a JSON
// null counts as none).
JsonNode InterstialNode() {
  JsonNode node = RemoteSwitches::GetTrigger("interstial");
  return node.IsNull() ? JsonNode() : node;
}

// Reading through this can also write: a stored total of 0 is replaced by the player's current
// stars and saved.
int LevelClearTotal() { return UserRecords::GetLevelClearProgressTotalStar(); }

// The local calendar form of a stored instant; anything at or before the earliest date-time is
// that value itself (no zone rules apply so far back).
DateTime LocalOf(PrefsStore::DateTime value) {
  if (value <= UserRecords::EarliestDateTime()) return DateTime::MinValue();
  return DateTime::FromUnixMillisLocal(
      std::chrono::duration_cast<std::chrono::milliseconds>(value.time_since_epoch()).count());
}

}  // namespace

// Does its work once per run. A missing key marks the first launch; the key is then written as 0,
// so a later run that finds it answers false.
void UserRecords::EnsureSetUp() {
  RunState& state = State();
  if (state.set_up) return;
  // Set before the work rather than after it, so the early return below also counts as done and
  // the store is not consulted again.
  state.set_up = true;
  if (PrefsStore::HasKey(kFirstLaunchKey)) {
    state.first_launch = PrefsStore::GetInt(kFirstLaunchKey, 0) == 1;
    return;
  }
  state.first_launch = true;
  PrefsStore::SetInt(kFirstLaunchKey, 0);
  // The device clock, not the server's: this is when the player first opened the game here.
  // Not saved here; the next writer's save keeps it.
  PrefsStore::SetDateTime(
      kFirstLaunchTimeKey,
      PrefsStore::DateTime(std::chrono::seconds(DeviceClock::NowUnixSeconds())));
}

void UserRecords::Init() { EnsureSetUp(); }

bool UserRecords::IsFirstLaunch() {
  EnsureSetUp();
  return State().first_launch;
}

PrefsStore::DateTime UserRecords::GetFirstLaunchTime() {
  EnsureSetUp();
  return PrefsStore::GetDateTime(kFirstLaunchTimeKey);
}

bool UserRecords::IsShowRateUs(int level) {
  EnsureSetUp();
  if (!ActivityScheduler::ShouldFuncEnable(ActivityScheduler::ActivityKind::RateUs, level)) {
    return false;
  }
  if (PrefsStore::HasKey(kLastRateUsLevelKey)) {
    return PrefsStore::GetInt(kLastRateUsLevelKey, 0) < level;
  }
  return level > 0;
}

bool UserRecords::IsLockBomb() {
  EnsureSetUp();
  return LevelController::Instance().MaxPassedLevel < 9;
}

bool UserRecords::IsNewUserRewardsClaimed() {
  EnsureSetUp();
  return PrefsStore::GetBool(KEY_IS_NEW_USER_REWARD_CLAIM, false);
}

void UserRecords::SetNewUserRewardsClaimed(bool claimed) {
  EnsureSetUp();
  SetBoolAndSave(KEY_IS_NEW_USER_REWARD_CLAIM, claimed);
}

// GetHillHeight picks one of two separate policies. Below 1, the interval applies only if its
// remote switch is at least 1, and then the tiers decide. Otherwise tiers and interval are ignored
// and level 33 is the first that can qualify, being the first multiple of 3 above 30.
bool UserRecords::ShouldShowInterstialAd(int level) {
  EnsureSetUp();
  if (PurchaseData::GetHillHeight() < 1) {
    if (RemoteSwitches::GetInterstialIntervalEnable() >= 1 && !IsOverInterstialInterval())
      return false;
    return ShouldLoadInterstialAd(level);
  }
  // userData can be null, in which case the shop view count is read straight from the store.
  const UserBehaviorStats* stats = GameMaster::userData();
  const int shopViews = stats ? stats->GetShopViewCount()
                              : PrefsStore::GetInt(UserBehaviorStats::SHOP_VIEWED_COUNT, 0);
  return level > 30 && level % 3 == 0 && shopViews > 7;
}

bool UserRecords::IsOverInterstialInterval() {
  EnsureSetUp();
  // When no interstitial was ever recorded, last is 0 and the elapsed time is the whole Unix
  // timestamp, which exceeds any ordinary interval, so the first one is not held back.
  const int64_t last = PrefsStore::GetInt(LAST_SHOW_INTERSTIAL_TIME, 0);
  return TimeUtil::GetCurrentUnixTimeStamp() - last > RemoteSwitches::GetInterstialInterval();
}

bool UserRecords::ShouldLoadInterstialAd(int level) {
  EnsureSetUp();
  std::vector<InterstialTier> tiers = GetInterstialTiers();
  return ShouldShowInterstialAdByLevel(level, tiers);
}

std::vector<UserRecords::InterstialTier> UserRecords::GetInterstialTiers() {
  EnsureSetUp();
  const JsonNode node = InterstialNode();
  // These defaults apply only when the node is missing. Levels 1 to 20 show nothing, since none is
  // a multiple of 50; 21 to 80 show on multiples of 3 (21, 24, up to 78); 81 to 1000 show on every
  // level; above 1000 no tier matches.
  if (!node.Exists()) return {{20, 50}, {80, 3}, {1000, 1}};
  std::vector<InterstialTier> tiers;
  const JsonNode& multiple = node["multiple"];
  // A node without a usable array yields no tiers, which turns level-based interstitials off
  // instead of falling back to the defaults.
  if (!multiple.IsArray()) return tiers;
  for (const JsonNode& item : multiple.Items()) {
    if (item.IsNull()) continue;
    tiers.push_back({item["level"].AsInt(), item["times"].AsInt()});
  }
  return tiers;
}

bool UserRecords::ShouldShowInterstialAdByLevel(int level, std::vector<InterstialTier>& tiers) {
  EnsureSetUp();
  if (tiers.empty()) return false;
  // Ascending order is what makes the first tier at or above the level the narrowest match. The
  // sort is stable, so of two tiers with the same level the one listed first wins.
  std::stable_sort(
      tiers.begin(), tiers.end(),
      [](const InterstialTier& a, const InterstialTier& b) { return a.level < b.level; });
  for (const InterstialTier& tier : tiers) {
    // The bound is inclusive: with tiers ending at 20 and 80, level 20 uses the first and level 21
    // the second.
    if (tier.level < level) continue;
    // A tier that cannot divide shows nothing in its range rather than dividing by zero.
    if (tier.times <= 0) {
      Log::Warning("interstitial tier up to level " + std::to_string(tier.level) + " has times " +
                   std::to_string(tier.times) + "; no interstitial there");
      return false;
    }
    return level % tier.times == 0;
  }
  return false;
}

void UserRecords::RecordInterstialShowTime() {
  EnsureSetUp();
  SetIntAndSave(LAST_SHOW_INTERSTIAL_TIME, static_cast<int>(TimeUtil::GetCurrentUnixTimeStamp()));
}

void UserRecords::MarkSpinned() {
  EnsureSetUp();
  RunState& state = State();
  ++state.lucky_spin_count;
  // Stores this run's count, not a lifetime total: the first spin of a new run writes 1 whatever
  // was there before.
  SetIntAndSave(kLuckySpinnedKey, state.lucky_spin_count);
}

void UserRecords::RecordEggRewardEnable(bool enable) {
  EnsureSetUp();
  SetBoolAndSave(kEggRewardEnableKey, enable);
}

void UserRecords::RecordLevelFinish(bool finished) {
  EnsureSetUp();
  // Without a platform layer the result is dropped; nothing is kept for a later report.
  if (const auto& api = AppGlobals::PlatformAPI) api->RecordLevelFinish(finished);
}

void UserRecords::RecordExtraWordsCount() {
  EnsureSetUp();
  Increment(kExtraWordsKey);
}
void UserRecords::RecordDailyChallengeExtraWordsCount() {
  EnsureSetUp();
  Increment(kDailyChallengeExtraWordsKey);
}
void UserRecords::RecordChallengeExtraWordsCount() {
  EnsureSetUp();
  Increment(kChallengeExtraWordsKey);
}
int UserRecords::GetExtraWordsCount() {
  EnsureSetUp();
  return PrefsStore::GetInt(kExtraWordsKey, 0);
}
int UserRecords::GetDailyChallengeExtraWordsCount() {
  EnsureSetUp();
  return PrefsStore::GetInt(kDailyChallengeExtraWordsKey, 0);
}
int UserRecords::GetChallengeExtraWordsCount() {
  EnsureSetUp();
  return PrefsStore::GetInt(kChallengeExtraWordsKey, 0);
}
void UserRecords::ResetExtraWordsCount() {
  EnsureSetUp();
  SetIntAndSave(kExtraWordsKey, 0);
}
void UserRecords::ResetDailyChallengeExtraWordsCount() {
  EnsureSetUp();
  SetIntAndSave(kDailyChallengeExtraWordsKey, 0);
}
void UserRecords::ResetChallengeExtraWordsCount() {
  EnsureSetUp();
  SetIntAndSave(kChallengeExtraWordsKey, 0);
}

int UserRecords::GetLevelClearProgressTotalStar() {
  EnsureSetUp();
  const int total = PrefsStore::GetInt(kLevelClearTotalStarKey, 0);
  // Zero is treated like an absent key, so the total is seeded again from the player's stars until
  // it becomes nonzero.
  if (total != 0) return total;
  const int stars = UserItems::GetStars();
  SetIntAndSave(kLevelClearTotalStarKey, stars);
  return stars;
}

void UserRecords::AddLevelClearProgressStar(int stars) {
  EnsureSetUp();
  // The total must be read before the player's stars grow, because a total of 0 is seeded from
  // them. With 5 stars and 3 added, this stores 8; in the opposite order the seed would already be
  // 8 and the 3 would count twice, giving 11.
  SetIntAndSave(kLevelClearTotalStarKey, GetLevelClearProgressTotalStar() + stars);
  UserItems::AddStars(stars, true, true);
}

int UserRecords::GetLateStarUnlockStep() {
  EnsureSetUp();
  const int stars = LevelController::Instance().userTolerance.GetPastTenLevelsStars();
  if (stars < 1) return 40;
  // Twice the stars of the past ten levels, but at least 40: 15 stars give 40, 25 give 50.
  // CalUnlockStarInfo relies on that floor to keep its next goal above the total.
  return std::max(stars * 2, 40);
}

// The bands match CalUnlockStarInfo: 12 to the first goal, 30 more to reach 42, then the late step
// from 42 on.
int UserRecords::GetStarUnlockStep() {
  EnsureSetUp();
  const int total = LevelClearTotal();
  if (total > 41) return GetLateStarUnlockStep();
  if (total < 12) return 12;
  return 30;
}

std::array<int, 2> UserRecords::CalUnlockStarInfo() {
  EnsureSetUp();
  const int total = LevelClearTotal();
  if (total < 12) return {0, 12};
  if (total < 42) return {12, 42};
  // Integer division rounds the total down to the nearest mark at 42, 82, 122 and so on. A total
  // of 130 gives 42 + 40 * 2 = 122, and as the step is at least 40 the next goal is 162 or more.
  const int last = 42 + 40 * ((total - 42) / 40);
  return {last, last + GetLateStarUnlockStep()};
}

std::array<int, 2> UserRecords::GetUnlockStars() {
  EnsureSetUp();
  const int last = PrefsStore::GetInt(kLastStarUnlockKey, 0);
  const int next = PrefsStore::GetInt(kNextStarUnlockKey, 0);
  // The stored pair also holds when the total equals next, so a goal just reached is still
  // returned: with 12 and 42 stored, a total of 42 gives that pair, not the one starting at 42. A
  // last of 0 counts as unset, so the band below 12 is worked out anew on each call.
  if (last != 0 && next != 0 && next >= LevelClearTotal()) return {last, next};
  const std::array<int, 2> info = CalUnlockStarInfo();
  PrefsStore::SetInt(kLastStarUnlockKey, info[0]);
  PrefsStore::SetInt(kNextStarUnlockKey, info[1]);
  PrefsStore::Save();
  return info;
}

void UserRecords::OnNewStarUnlocked(int starTotal) {
  EnsureSetUp();
  // The step depends on the stored running total, not on starTotal, so the total should already
  // include the new stars. With both at 12, the step is 30 and the stored pair becomes 12 and 42.
  const int step = GetStarUnlockStep();
  PrefsStore::AddInt(kStarUnlockCountKey, 1);
  PrefsStore::SetInt(kLastStarUnlockKey, starTotal);
  PrefsStore::SetInt(kNextStarUnlockKey, starTotal + step);
  PrefsStore::Save();
}

int UserRecords::GetStarUnlockedCount() {
  EnsureSetUp();
  return PrefsStore::GetInt(kStarUnlockCountKey, 0);
}

bool UserRecords::IsMainEntryClick(std::string_view name) {
  EnsureSetUp();
  // The key is the name followed by the suffix, so "shop" is kept under "shop_entry_click".
  // SetMainEntryClick must build it the same way.
  return PrefsStore::GetBool(std::string(name) + kEntryClickSuffix, false);
}

void UserRecords::SetMainEntryClick(std::string_view name) {
  EnsureSetUp();
  SetBoolAndSave(std::string(name) + kEntryClickSuffix, true);
}

bool UserRecords::IsSkippedLevel() {
  EnsureSetUp();
  return PrefsStore::GetBool(kSkippedLevelKey, false);
}
void UserRecords::SetSkippedLevel(bool skipped) {
  EnsureSetUp();
  SetBoolAndSave(kSkippedLevelKey, skipped);
}

void UserRecords::RecordLastIAPGuideShowLevel(int level) {
  EnsureSetUp();
  SetIntAndSave(kLastIAPGuideLevelKey, level);
}
int UserRecords::GetLastIAPGuideShowLevel() {
  EnsureSetUp();
  return PrefsStore::GetInt(kLastIAPGuideLevelKey, 0);
}

void UserRecords::RecordIAPGuideShowTimes() {
  EnsureSetUp();
  const int level = LevelController::Instance().CurrentLevel;
  if (level < 50 || level > 99) return;
  Increment(kIAPGuideShowTimesKey);
}
int UserRecords::GetIAPGuideShowTimes() {
  EnsureSetUp();
  return PrefsStore::GetInt(kIAPGuideShowTimesKey, 0);
}

void UserRecords::RecordWordErrorCnt() {
  EnsureSetUp();
  Increment(kWordErrorKey);
  ConversionActionLog::LogErrorCount();
}
void UserRecords::ResetWordErrorCnt() {
  EnsureSetUp();
  SetIntAndSave(kWordErrorKey, 0);
}
int UserRecords::GetWordErrorCnt() {
  EnsureSetUp();
  return PrefsStore::GetInt(kWordErrorKey, 0);
}

bool UserRecords::IsSubscriptionRewardDiamondsEnabel() {
  EnsureSetUp();
  if (!MiscUtil::CheckNetwork()) return false;
  const auto& api = AppGlobals::PlatformAPI;
  if (!api || !api->IsSubscriptionAvailable()) return false;
  // Both instants are put into local calendar form before they are compared. With no reward
  // recorded, the earliest date-time becomes DateTime::MinValue, so any real server time is later.
  return TimeUtil::IsLater(LocalOf(SyncData::ServerTime()),
                           LocalOf(GetLastRewardDiamondsGotTime()));
}

void UserRecords::RecordRewardDiamondsGotTime() {
  EnsureSetUp();
  // Uses server time because the eligibility check compares against the same clock; a device time
  // here would mix two clocks.
  PrefsStore::SetDateTime(LAST_SUBSCRIPTION_REWARD_DIAMONDS_TIME, SyncData::ServerTime());
  PrefsStore::Save();
}

PrefsStore::DateTime UserRecords::GetLastRewardDiamondsGotTime() {
  EnsureSetUp();
  return PrefsStore::GetDateTime(LAST_SUBSCRIPTION_REWARD_DIAMONDS_TIME, EarliestDateTime());
}

PrefsStore::DateTime UserRecords::EarliestDateTime() {
  using namespace std::chrono;
  return PrefsStore::DateTime(sys_days(year(1) / January / 1));
}

int UserRecords::GetNextShowSkipLevel() {
  EnsureSetUp();
  // Level 10 is the answer until RecordNextShowSkip stores another.
  return PrefsStore::GetInt(kNextShowSkipLevelKey, 10);
}
void UserRecords::RecordNextShowSkip(int level) {
  EnsureSetUp();
  SetIntAndSave(kNextShowSkipLevelKey, level);
}

void UserRecords::RecordChallengeEnableLevel() {
  EnsureSetUp();
  if (PrefsStore::GetInt(kChallengeEnableLoggedKey, 0) == 1) return;
  const auto& api = AppGlobals::PlatformAPI;
  // Without the platform layer nothing was reported, so a later run still reports it.
  if (!api) return;
  api->SetDailyChallengeEnableLevel(
      ActivityScheduler::GetTriggerLevel(ActivityScheduler::ActivityKind::DailyChallenge));
  // The flag is written only after the platform call, so a run that stops between the two reports
  // again instead of losing the report.
  SetIntAndSave(kChallengeEnableLoggedKey, 1);
}

void UserRecords::RecordMiniGameGuideShow(std::string_view mode) {
  EnsureSetUp();
  SetBoolAndSave(std::string(KEY_IS_SHOW_GUIDE) + "_" + std::string(mode), true);
}

bool UserRecords::IsMiniGameGuideShow(std::string_view mode) {
  EnsureSetUp();
  return PrefsStore::GetBool(std::string(KEY_IS_SHOW_GUIDE) + "_" + std::string(mode), false);
}

// Only the in-memory state is replaced. Stored keys remain, so the next call runs EnsureSetUp
// again and finds the first-launch key if it was written earlier.
void UserRecords::ResetRunState() { State() = RunState(); }

}  // namespace qv
