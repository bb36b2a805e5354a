/*
 * Loads the usage counters and the try limit from the preferences store once, at construction,
 * while the getters read the store anew on each call. A getter can therefore differ from the
 * member loaded under the same key if the store has changed since.
 */
#include "core/user_behavior_stats.h"

#include "core/prefs_store.h"

namespace qv {

UserBehaviorStats::UserBehaviorStats()
    : UserTryLimit(PrefsStore::GetFloat("user_try_max_num", 5)),
      PropUsedCount(PrefsStore::GetInt(PROP_USED_COUNT, 0)),
      HintUsedCount(PrefsStore::GetInt(HINT_USED_COUNT, 0)),
      BombUsedCount(PrefsStore::GetInt(BOMB_USED_COUNT, 0)),
      BigHintUsedCount(PrefsStore::GetInt(BIGHINT_USED_COUNT, 0)),
      VideoAdViewCount(PrefsStore::GetInt(VIDEO_AD_VIEWED_COUNT, 0)) {}

int UserBehaviorStats::GetPropCount() const { return PrefsStore::GetInt(PROP_USED_COUNT, 0); }

int UserBehaviorStats::GetVideoViewCount() const {
  return PrefsStore::GetInt(VIDEO_AD_VIEWED_COUNT, 0);
}

int UserBehaviorStats::GetShopViewCount() const { return PrefsStore::GetInt(SHOP_VIEWED_COUNT, 0); }

}  // namespace qv
