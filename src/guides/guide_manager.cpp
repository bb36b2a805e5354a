#include "guides/guide_manager.h"

#include "core/prefs_store.h"
#include "game/user_records.h"

namespace qv {
namespace {

bool& AllCompleted() {
  static bool completed = false;
  return completed;
}

}  // namespace

void GuideManager::Init() {
  AllCompleted() =
      UserRecords::IsFirstLaunch() ? false : PrefsStore::GetBool(kAllCompletedKey, true);
}

bool GuideManager::IsAllGuidesCompleted() { return AllCompleted(); }

}  // namespace qv
