/*
 * Ranks a recorded purchase above the platform's flag: a payer gets 2 without the platform being
 * asked, and no platform layer means 0.
 */
#include "core/player/pay_mode.h"

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "platform/platform_bridge.h"

namespace qv::pay_mode {

bool IsPurchased() { return PrefsStore::GetBool(kIsPurchasedKey, false); }

int Height() {
  if (IsPurchased()) return 2;
  const auto& api = AppGlobals::PlatformAPI;
  return api && api->IsHill() ? 1 : 0;
}

}  // namespace qv::pay_mode
