#pragma once
// The limited-time discount offer's packs and the player's offer state. Start-up loads them; the
// offer's timing and dialog build on this.
#include <map>
#include <memory>

#include "economy/purchase_data.h"
#include "services/shop_item.h"

namespace qv {

enum class DiscountStatus { Idle = 0, Discount = 1, Cd = 2 };

class IapDiscountManager {
 public:
  static constexpr const char* kOfferEndKey = "iap_discount_time";
  static constexpr const char* kCoolDownEndKey = "iap_discount_cd";
  static constexpr const char* kStatusKey = "iap_discount_status";
  static constexpr const char* kTypeKey = "iap_discount_type";

  static inline std::map<DiscountType, ShopItem> packs;
  static inline int offerEnd = 3600;
  static inline int coolDownEnd = 21600;
  static inline DiscountStatus status = DiscountStatus::Idle;
  static inline DiscountType type = DiscountType::None;
  // The pack of the chosen type; none for None.
  static inline std::shared_ptr<ShopItem> PayableUnit;

  static void Init();
  static void LoadState();
  static void SaveType();
};

}  // namespace qv
