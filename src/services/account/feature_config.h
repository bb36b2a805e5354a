#pragma once
// Tunable numbers and experiment switches. Each read takes the platform's A/B test configuration
// (GetTestConfig) when it has one, else the packaged table "Levels/rdcfg"; a missing key gives
// the built-in default. Nothing is cached: the platform may refresh its configuration at any time.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/data/json_node.h"
#include "services/server/shop_item.h"

namespace qv {

class FeatureConfig {
 public:
  static constexpr const char* kPackagedConfig = "Levels/rdcfg";

  // Preferences.
  static constexpr const char* kAdLimitCountKey = "almcnt";
  static constexpr const char* kAdLimitEndTimeKey = "almetime";
  static constexpr const char* kLastPurchasedSkuKey = "last_purchased_sku";
  static constexpr const char* kChapterTestEnableKey = "chp_ulk_tst_enble";
  static constexpr const char* kChapterTestUpdatedKey = "chp_ulk_tst_upd";
  // How many times the in-level purchase guide was triggered (kept by the purchase data).
  static constexpr const char* kIapGuideTriggerTimesKey = "iapgd_trgcnt";

  static constexpr float kDefaultSkipRatio = 1.4f;

  // The member of the configuration in force; missing when the source is missing, does not parse
  // or lacks the key.
  static JsonNode GetConfig(std::string_view key);

  static bool ShouldShowMoleOnline();
  static bool ShouldShowNewBoggle();
  // "fhl_func" is 1 and the platform reports the pay-mode hill.
  static bool IsFreeHintLimitFuncEnable();
  static int GetFreeHintRewardCoin();
  static int GetDoubleFreeHintRewardLimitCoin();
  static int GetLevelFinishStarReward();
  static bool IsChangeHintPos();
  // The ratio of the first "skip_trigger" range "from_to" that holds the level; 1.4 otherwise.
  static float GetSkipLevelRatio(int level);
  // 3 when "car_config"."line" lists the level, 4 for "vantor", else 0.
  static int GetCarMiniGameGuideMode(int level);
  // The "reward_config" object as JSON text, once the player is far enough for rewards; the
  // packaged copy stands in when the live configuration has none.
  static std::string GetRewardConfig();

  static bool IsTestChapterUnlock();
  static bool IsTestChapterUnlock(std::string_view groupText);
  static int SkipOrChallengeTest();
  static bool ShouldShowChallengeGuide();
  static bool IsHideHomeChestFunc();
  static int GetInfiniteHintTime();
  static bool ShouldShowBuilding();
  static bool ShouldShowBank();
  static bool ShouldShowWheelFortune();
  static bool ShouldWallPaperShop();
  static bool ShouldShowDriftBottle();
  static bool ShouldUseHDLevels();
  static bool ShouldOffWork();
  static int GetShClAdCnt();
  static bool ShouldEnergyFuncEnable() { return false; }
  static int GetIapGuideTestMode();
  static std::string GetLastPurchaseSku();

  static bool IsNoExtra();
  // Below level 30, while the coins are under the "free_hint_limit_coin" amount.
  static bool ShouldDoubleFreeHintReward();
  static bool ShouldShowGameIAPGuide();
  static ShopItem GetIAPGuidePayableUnit();

  // Ad-limit mode (the platform's ad-limit test type 2).
  static bool IsAdLimitMode();
  static bool IsVideoAdEnable();
  static bool IsInAdLimitEnableTime();
  static int GetAdLimitEndTime();
  // One rewarded video towards the limit; the limit count opens a window of the limit time.
  static void RecordAdViewCountForLimit();
  static void RecordInfiniteHintEndTime();

  static void RecordPurchasedAction(std::string_view productId);
  static void SetChapterUnlockTestEnable(bool on);
  static void OnUserGroupUpdate(std::string_view groupText);

 private:
  static JsonNode ReadConfig();
  static std::string ReadPackagedConfig();
  static std::string ReadPackagedRewardConfig();
  // Present and reading as the integer 1.
  static bool Flag(std::string_view key);
  // Taken only when above 0.
  static int PositiveInt(std::string_view key, int fallback);
  static int Int(std::string_view key, int fallback);
};

enum class AbTestKind : uint32_t { None = 0, LevelGroup = 1 };
enum class AbTestVariant { None = 0, B = 1 };

// Which experiment arms this player is in; set from the level group the server assigns.
class AbTestRegistry {
 public:
  static void Check(AbTestKind kind);
  // True when every bit of kind is active (None always is), with its variant; else None.
  static bool TryEnter(AbTestKind kind, AbTestVariant& variant);
  // Back to no active experiment (a fresh run; tests).
  static void Reset();

 private:
  static uint32_t& Flags();
  static std::map<AbTestKind, AbTestVariant>& Variants();
};

}  // namespace qv
