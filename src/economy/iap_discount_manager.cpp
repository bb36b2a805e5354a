#include "economy/iap_discount_manager.h"

#include "core/prefs_store.h"

namespace qv {

void IapDiscountManager::Init() {
  packs = PurchaseData::GetDiscountDict();
  LoadState();
}

void IapDiscountManager::LoadState() {
  offerEnd = PrefsStore::GetInt(kOfferEndKey, 3600);
  coolDownEnd = PrefsStore::GetInt(kCoolDownEndKey, 21600);
  const int storedStatus = PrefsStore::GetInt(kStatusKey, 0);
  status = storedStatus >= 0 && storedStatus <= 2 ? static_cast<DiscountStatus>(storedStatus)
                                                  : DiscountStatus::Idle;
  const int storedType = PrefsStore::GetInt(kTypeKey, 0);
  type = storedType >= 0 && storedType <= 3 ? static_cast<DiscountType>(storedType)
                                            : DiscountType::None;
  const auto it = packs.find(type);
  PayableUnit = it == packs.end() ? nullptr : std::make_shared<ShopItem>(it->second);
}

void IapDiscountManager::SaveType() {
  PrefsStore::SetInt(kTypeKey, static_cast<int>(type));
  PrefsStore::Save();
}

}  // namespace qv
