#include "economy/purchase_data.h"

#include <chrono>

#include "core/app_globals.h"
#include "core/prefs_store.h"
#include "core/sync_data.h"
#include "platform/platform_bridge.h"

namespace qv {

bool PurchaseData::GetIsPurchased() { return PrefsStore::GetBool(kIsPurchasedKey, false); }

int PurchaseData::GetHillHeight() {
  if (GetIsPurchased()) return 2;
  const auto& api = AppGlobals::PlatformAPI;
  return api && api->IsHill() ? 1 : 0;
}

void PurchaseData::ArrivalDoor() {
  const PrefsStore::DateTime now = SyncData::ServerTime();
  // Never arrived before counts as long ago.
  const PrefsStore::DateTime last =
      PrefsStore::GetDateTime(kLastArriveDoorKey, PrefsStore::DateTime{});
  if (now - last >= std::chrono::hours(24)) {
    PrefsStore::SetInt(kHillTimesKey, 0);
    PrefsStore::SetInt(kLevelPlayedKey, 0);
  }
  PrefsStore::SetDateTime(kLastArriveDoorKey, now);
  PrefsStore::Save();
}

}  // namespace qv
