#include "economy/purchase_data.h"

#include "core/prefs_store.h"

namespace qv {

bool PurchaseData::GetIsPurchased() { return PrefsStore::GetBool(kIsPurchasedKey, false); }

}  // namespace qv
