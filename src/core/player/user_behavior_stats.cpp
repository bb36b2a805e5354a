/*
 * Counts props used, ads viewed, shop visits, errors and hints in the preferences, saving after
 * each record. Lifetime counters only rise, through Raised. The per-level hint, error and coin
 * counters share one stored level number: LevelCounter, AddLevelCounter and AddLevelCostCoins
 * compare it with the level at hand and zero all three when it differs. The public count fields
 * are copies loaded at construction and refreshed by the recording methods, while the getters read
 * the store.
 */
#include "core/player/user_behavior_stats.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/player/level_progress.h"
#include "core/ports.h"
#include "core/storage/prefs_store.h"

namespace qv {
namespace {

const char* KeyOf(PropKind kind) {
  switch (kind) {
    case PropKind::Bomb:
      return UserBehaviorStats::BOMB_USED_COUNT;
    case PropKind::Hint:
      return UserBehaviorStats::HINT_USED_COUNT;
    case PropKind::BigHint:
      return UserBehaviorStats::BIGHINT_USED_COUNT;
  }
  return nullptr;
}

// Stored + 1, kept at the int maximum rather than wrapping.
int Raised(const char* key) {
  const int n = PrefsStore::GetInt(key, 0);
  return n == INT_MAX ? n : n + 1;
}

int CurrentLevel() { return LevelProgress::Get().currentLevel; }

std::unique_ptr<UserBehaviorStats>& CurrentSlot() {
  static std::unique_ptr<UserBehaviorStats> stats;
  return stats;
}

}  // namespace

UserBehaviorStats* UserBehaviorStats::Current() { return CurrentSlot().get(); }

// Destroys the previous instance, so pointers obtained earlier from Current() become invalid.
void UserBehaviorStats::SetCurrent(std::unique_ptr<UserBehaviorStats> stats) {
  CurrentSlot() = std::move(stats);
}

UserBehaviorStats::UserBehaviorStats()
    : UserTryLimit(PrefsStore::GetFloat(kUserTryMaxKey, 5)),
      PropUsedCount(PrefsStore::GetInt(PROP_USED_COUNT, 0)),
      HintUsedCount(PrefsStore::GetInt(HINT_USED_COUNT, 0)),
      BombUsedCount(PrefsStore::GetInt(BOMB_USED_COUNT, 0)),
      BigHintUsedCount(PrefsStore::GetInt(BIGHINT_USED_COUNT, 0)),
      VideoAdViewCount(PrefsStore::GetInt(VIDEO_AD_VIEWED_COUNT, 0)) {}

void UserBehaviorStats::RecordUsedProp(PropKind kind) {
  if (const char* key = KeyOf(kind)) {
    // Starts from the stored number, not the field, so a change made directly in the store is
    // carried on.
    const int n = Raised(key);
    switch (kind) {
      case PropKind::Bomb:
        BombUsedCount = n;
        break;
      case PropKind::Hint:
        HintUsedCount = n;
        break;
      case PropKind::BigHint:
        BigHintUsedCount = n;
        break;
    }
    PrefsStore::SetInt(key, n);
    // The flag is set from the second hint on: the first use gives n = 1 and leaves it alone.
    if (kind == PropKind::Hint && n > 1) PrefsStore::SetBool(kHintGuideKey, true);
  }
  // The overall count rises for each use, whatever the kind.
  PropUsedCount = Raised(PROP_USED_COUNT);
  PrefsStore::SetInt(PROP_USED_COUNT, PropUsedCount);
  PrefsStore::Save();
}

int UserBehaviorStats::GetPropCount() const { return PrefsStore::GetInt(PROP_USED_COUNT, 0); }

void UserBehaviorStats::RecordVidoeAdView() {
  VideoAdViewCount = Raised(VIDEO_AD_VIEWED_COUNT);
  PrefsStore::SetInt(VIDEO_AD_VIEWED_COUNT, VideoAdViewCount);
  PrefsStore::Save();
  core::ports().recordAdViewCountForLimit();
}

int UserBehaviorStats::GetVideoViewCount() const {
  return PrefsStore::GetInt(VIDEO_AD_VIEWED_COUNT, 0);
}

void UserBehaviorStats::RecordShopViewCount() {
  PrefsStore::SetInt(SHOP_VIEWED_COUNT, Raised(SHOP_VIEWED_COUNT));
  PrefsStore::Save();
}

int UserBehaviorStats::GetShopViewCount() const { return PrefsStore::GetInt(SHOP_VIEWED_COUNT, 0); }

int UserBehaviorStats::GetTotalErrorCnt() const { return PrefsStore::GetInt(kTotalErrorKey, 0); }

int UserBehaviorStats::GetTotalHintCnt() const { return PrefsStore::GetInt(kTotalHintKey, 0); }

void UserBehaviorStats::AddTotalErrorCnt(int level) {
  PrefsStore::SetInt(kTotalErrorKey, Raised(kTotalErrorKey));
  AddLevelCounter(kLevelErrorKey, level);
  PrefsStore::Save();
}

void UserBehaviorStats::AddTotalHintCnt(int level) {
  PrefsStore::SetInt(kTotalHintKey, Raised(kTotalHintKey));
  AddLevelCounter(kLevelHintKey, level);
  PrefsStore::Save();
}

// Stamps the level and clears its three counters together, so none keeps a number from another
// level.
void UserBehaviorStats::ResetLevelCounters(int level) {
  PrefsStore::SetInt(kLevelKey, level);
  PrefsStore::SetInt(kLevelHintKey, 0);
  PrefsStore::SetInt(kLevelErrorKey, 0);
  PrefsStore::SetInt(kLevelCostCoinKey, 0);
  PrefsStore::Save();
}

// A read may write: with level 7 stored and level 8 current, it resets the counters, saves and
// returns 0.
int UserBehaviorStats::LevelCounter(const char* key) {
  const int level = CurrentLevel();
  if (PrefsStore::GetInt(kLevelKey, 0) == level) return PrefsStore::GetInt(key, 0);
  ResetLevelCounters(level);
  return 0;
}

// Expects the current level. If another is passed, the counters are stamped with that one, and the
// next LevelCounter read finds a mismatch and clears them. Saving is left to the caller.
void UserBehaviorStats::AddLevelCounter(const char* key, int level) {
  if (PrefsStore::GetInt(kLevelKey, 0) == level) {
    PrefsStore::SetInt(key, Raised(key));
    return;
  }
  // The reset comes first, since it would wipe a count written before it.
  ResetLevelCounters(level);
  PrefsStore::SetInt(key, 1);
}

int UserBehaviorStats::GetLevelErrorCnt() { return LevelCounter(kLevelErrorKey); }

int UserBehaviorStats::GetLevelHintCnt() { return LevelCounter(kLevelHintKey); }

int UserBehaviorStats::GetLevelCostCoinCnt() { return LevelCounter(kLevelCostCoinKey); }

void UserBehaviorStats::AddLevelCostCoins(int coins) {
  if (coins <= 0) return;
  const int level = CurrentLevel();
  // Without this the coins would be added to the sum of the level stored before.
  if (PrefsStore::GetInt(kLevelKey, 0) != level) ResetLevelCounters(level);
  PrefsStore::AddInt(kLevelCostCoinKey, coins);  // clamps at the int maximum
  PrefsStore::Save();
}

// Steps down as the rating grows, each bound belonging to the lower step: 399 gives 32, 400 gives
// 24 and 900 gives 16.
int UserBehaviorStats::GetK(float rating) const {
  if (rating < 400) return 32;
  if (rating < 900) return 24;
  return 16;
}

}  // namespace qv
