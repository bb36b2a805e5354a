#pragma once
// The limited-time discount offer: which of three booster packs a paying player who runs short of
// hints is offered after a cleared level, and the offer's timed form (an hour on offer, then a
// cool-down, each a named countdown). Only the chosen type is stored, so after a restart the
// type and its pack come back while the status starts Idle again.
//
//   if (IapDiscountManager::ShouldNeedDiscount(level)) IAPDiscountDialog::PopupOffer(...);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/purchase_data.h"
#include "services/server/shop_item.h"

namespace qv {

enum class DiscountStatus { Idle = 0, Discount = 1, Cd = 2 };

class IapDiscountManager {
 public:
  static constexpr const char* kOfferEndKey = "iap_discount_time";
  static constexpr const char* kCoolDownEndKey = "iap_discount_cd";
  static constexpr const char* kStatusKey = "iap_discount_status";
  static constexpr const char* kTypeKey = "iap_discount_type";
  // Countdown names of the countdown centre.
  static constexpr const char* kOfferCountdown = "iap_discount_time";
  static constexpr const char* kCoolDownCountdown = "iap_discount_cd";

  static constexpr int LEVEL_TRIGGER = 70;
  static constexpr int COINS_TRIGGER_MIN = 500;
  static constexpr int COINS_TRIGGER_MAX = 2000;
  static constexpr int HINTS_TRIGGER = 5;
  static constexpr int BIG_HINTS_TRIGGER = 5;
  static constexpr int DISCOUNT_TIME = 3600;
  static constexpr int DISCOUNT_CD = 21600;

  static inline const std::vector<DiscountType> DiscountTypeList = {
      DiscountType::Hints, DiscountType::Rainbows, DiscountType::HintsRainbows};

  static inline std::map<DiscountType, ShopItem> packs;
  static inline int offerEnd = DISCOUNT_TIME;
  static inline int coolDownEnd = DISCOUNT_CD;
  static inline int offerSecondsLeft = 0;
  static inline int coolDownSecondsLeft = 0;
  static inline DiscountStatus status = DiscountStatus::Idle;
  static inline DiscountType type = DiscountType::None;
  // The pack of the chosen type; none for None.
  static inline std::shared_ptr<ShopItem> PayableUnit;

  // Start-up: the packs, then the stored state.
  static void Init();
  static void LoadState();
  static void SaveType();

  // After a cleared level (its order number): true when a pack is chosen for the discount
  // dialog. A player outside the trigger ranges has the chosen pack cleared.
  static bool ShouldNeedDiscount(int level);
  // Puts the chosen pack on offer for an hour; false without a pack or while not Idle.
  static bool StartDiscountEvent();
  // The end of the offer: the cool-down starts.
  static void SavePurchaseFinish();
  // "hh:mm:ss", each part at least two digits; "00:00:00" for 0 or less.
  static std::string GetTimeStr(int seconds);

 private:
  static void StartDiscountTime();
  static void StartDiscountCd();
  static void OnOfferTick(int seconds);
  static void OnCoolDownTick(int seconds);
  static void ChoosePack(DiscountType chosen);
};

}  // namespace qv
