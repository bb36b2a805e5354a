#pragma once
// What the game remembers of the player's purchases, and the pay mode that tunes banks, rewards,
// offers and ads. Everything lives in the preferences; the pay-mode height is computed afresh on
// every call so a first purchase switches every rule at once.
//
// Also builds the shop's catalogue and the discount packs (shop_catalogue.cpp).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/pay_mode.h"
#include "services/server/shop_item.h"

namespace qv {

enum class DiscountType { None = 0, Hints = 1, Rainbows = 2, HintsRainbows = 3 };

class PurchaseData {
 public:
  static constexpr const char* kIsPurchasedKey = pay_mode::kIsPurchasedKey;
  static constexpr const char* kTimePurchasedKey = "time_purchased";
  static constexpr const char* kSkuListKey = "iap_purchased_sku_list";
  static constexpr const char* kPropConsumedKey = "is_prop_cosm";
  static constexpr const char* kPropFreeLevelKey = "pfrepl";
  static constexpr const char* kRaiseDifficultyKey = "is_raise_lv_difcty";
  static constexpr const char* kVideoWatchKey = "video_ad_watch_cnt";
  static constexpr const char* kGuideTriggerKey = "iapgd_trgcnt";
  static constexpr const char* kLastGuideNameKey = "last_hill_guide_name";
  static constexpr const char* kLastGuideLevelKey = "last_hill_guide_level";
  static constexpr const char* kHillTimesKey = "iap_hill_times";
  static constexpr const char* kHillTimesAllKey = "iap_hill_times_all";
  static constexpr const char* kLevelPlayedKey = "level_played";
  static constexpr const char* kLastHillShowKey = "key_last_hill_show_date";
  static constexpr const char* kLastHomeHillShowKey = "key_last_home_hill_show_date";
  static constexpr const char* kLastArriveDoorKey = "last_arrivedoor_time";
  static constexpr const char* kGuideEnableShowKey = "iap_guide_enable_show";
  static constexpr const char* kGuideTriggeredKey = "is_iap_guide_trigger";

  // Cached at first use (Init forces it).
  static inline bool IsPurchased = false;
  static inline bool IsPropCosumed = false;
  static inline bool IAPGuideEnableShow = false;
  static inline bool IsIAPGuideTriggered = false;
  static inline int VideoAdWatchCount = 0;

  static void Init();
  // Tests: the next use reads the cached fields again.
  static void ResetCache();

  // 2 for a payer, 1 when the platform reports the hill flag, else 0.
  static int GetHillHeight();
  static bool GetIsPurchased();
  // One-way: the first call stamps the server time and resets the guide trigger count.
  static void SetPurchased();
  static void RecordPurchasedSKU(std::string_view sku, double price);
  // Queries over the purchase list; a non-payer or an unreadable list answers 0 / false.
  static double GetHighestPurchasedOrderPrice();
  static double GetPurchasedMax() { return GetHighestPurchasedOrderPrice(); }
  static bool IsPurchasedOrderAbovePrice(double price);
  static bool IsPurchasedOrderContainSKu(std::string_view sku);
  static bool IsBeginnerPackItemPurchased();

  static bool GetIsPropCosumed();
  static void SetPropCosumed();
  static void AddVideoAdWactchCnt();
  static int GetVideoAdWactchCnt();

  // "pfrepl" only rises.
  static void UpdateExpireLevelForFbSyncData(int level);
  static int GetPropFreeExpireLevel();
  static bool IsPropFree();

  static void RecordIAPGuideTriggerTimes();
  static int GetIAPGuideTriggerTimes();
  static void ResetIAPGuideTriggerTimes();
  static void SetCurrentGuideIap(const ShopItem& item);
  static bool ShouldShowHillGuide();
  static bool ShowShowHomeHillGuide(bool force);
  static void AddHillShowTimes();
  static void AddPlayedLevelDay();
  static void RecordHillShow();
  static void RecordHomeHillGuideTime();
  // Start-up: a day or more since the previous start-up clears the day's guide counters.
  static void ArrivalDoor();

  // The shop's list, sale item first, with its entry flags set for this player.
  static std::vector<ShopItem> GetShopOrderList();
  static std::map<DiscountType, ShopItem> GetDiscountDict();
  static std::string GetSkuByPlatform(std::string_view sku) { return ShopItem::SkuByPlatform(sku); }
  static ShopItem GetSaleItem();
  static void ApplyEnterShowRules(std::vector<ShopItem>& items);

 private:
  static void EnsureLoaded();
};

}  // namespace qv
