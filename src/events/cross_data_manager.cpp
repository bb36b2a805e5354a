#include "events/cross_data_manager.h"

#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "services/server/sync_data.h"

namespace qv {

CrossDataManager& CrossDataManager::Instance() {
  static CrossDataManager* instance = [] {
    auto* m = new CrossDataManager();
    m->ChallengeLevelCount = PrefsStore::GetInt(kProgressKey, 0);
    return m;
  }();
  return *instance;
}

void CrossDataManager::SetChallengeCount(int count) {
  ChallengeLevelCount = count;
  PrefsStore::SetInt(kProgressKey, count);
  PrefsStore::Save();
}

bool CrossDataManager::CountinueToPlay() const {
  if (!PrefsStore::HasKey(kLastTimeKey)) return true;
  const auto last = PrefsStore::GetDateTime(kLastTimeKey, PrefsStore::DateTime{});
  const auto now = SyncData::ServerTime();
  const auto seconds = [](PrefsStore::DateTime t) {
    return static_cast<double>(t.time_since_epoch().count());
  };
  return TimeUtil::IsLater(TimeUtil::UnixTimeStampToDateTime(seconds(now)),
                           TimeUtil::UnixTimeStampToDateTime(seconds(last)));
}

}  // namespace qv
