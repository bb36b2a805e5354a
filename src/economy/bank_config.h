#pragma once
// The numbers behind the two coin banks, the piggy bank (filled by play) and the golden elephant
// (filled by extra words). Every number switches between pay mode (the player has bought
// something or the platform reports the hill flag) and video mode, evaluated afresh on every
// call. Also keeps three small values of the timed events and the wheel rank rewards.
#include <functional>

#include "services/server/shop_item.h"

namespace qv {

class ActivityDetail;

class BankConfig {
 public:
  static constexpr const char* kBankCoinsKey = "bank_coins";
  static constexpr const char* LAST_BANK_LEVEL = "last_bank_level";
  static constexpr const char* ELEPHANT_BANK_COINS = "epht_bank_coins";
  static constexpr const char* kEventRewardClaimedKey = "event_reward_claimed";
  static constexpr const char* kWheelShowRankKey = "event_wheel_show_rank";
  static constexpr const char* kBogglePreStartKey = "boggle_pre_start_time";
  static constexpr const char* PIGGY_BANK_UPDATED = "piggybank_updated";
  static constexpr const char* ELEPHANT_BANK_UPDATED = "elpbank_updated";

  static constexpr int BANK_MAX_COINS = 3000, BANK_VIDEO_MAX_COINS = 100;
  static constexpr int BANK_DEFAULT_COINS = 500, BANK_VIDEO_DEFAULT_COINS = 15;
  static constexpr int BANK_CAN_BUY_COINS = 1500, BANK_VIDEO_CAN_BUY_COINS = 50;
  static constexpr int BANK_MAX_LEVEL = 4, BANK_VIDEO_MAX_LEVEL = 3;
  static constexpr int ELEPHANT_BANK_MAX_COINS = 2000, ELEPHANT_BANK_VIDEO_MAX_COINS = 100;
  static constexpr int ELEPHANT_BANK_CAN_BUY_COINS = 1000, ELEPHANT_BANK_VIDEO_CAN_BUY_COINS = 50;
  static constexpr int EXTRA_WORD_REWARD_COIN = 10, EXTRA_WORD_VIDEO_REWARD_COIN = 2;

  static constexpr const char* pigBankTips[] = {
      "Collect at least 1500 coins to open the Piggy Bank!",
      "Collect at least 50 coins to open the Piggy Bank!"};
  static constexpr const char* pigBankTitle[] = {
      "Collect 1500 coins to open your own Piggy Bank. Discounts and special offers are waiting "
      "for you.",
      "Congrats! Now you can open the Piggy Bank! But you still can collect more coins to get "
      "even better deals.",
      "Good news! The Piggy Bank is full now! Hurry up to get the discounts.",
      "Wow! Looks like the Piggy Bank is broken! Get your coins now!",
      "There is no more room for Coins in the piggy. Collect the fruits of your efforts now!"};
  static constexpr const char* pigBankVdTitle[] = {
      "Collect at least 50 coins to open your own piggy bank!",
      ("Congrats! Now you can open the Piggy Bank! But you still can collect more coins to get "
       "more rewards."),
      "Good news! The Piggy Bank is full now! ",
      "Wow! Looks like the Piggy Bank is broken! Get your coins now!"};
  static constexpr const char* elephantBankTips[] = {
      "Collect at least 1000 coins to buy the Golden Elephant!"};
  static constexpr const char* elephantBankTitle[] = {
      "Collect 1000 coins to get a discount for buying the Golden Elephant package!",
      ("You've now qualified to buy the Golden Elephant! But you can still collect more coins to "
       "get better deals."),
      "The Golden Elephant is full! Hurry to buy it at a great price.",
      "The Golden Elephant is broken! Claim your coins now!"};
  static constexpr const char* elephantBankVdTitle[] = {
      "Collect at least 50 coins to open your own Golden Elephant!",
      ("Congrats! Now you can open the Golden Elephant! But you still can collect more coins to "
       "get more rewards."),
      "Good news! The Golden Elephant is full now! ",
      "Wow! Looks like the Golden Elephant is broken! Get your coins now!"};

  static bool ShouldPayMode();
  static bool ShouldShowBank();

  // Piggy bank.
  static int GetBankCoins();
  static int GetMaxBankCoins();
  // Only below the cap; clamps to it. A full bank ignores the call and announces nothing.
  static void AddBankCoins(int coins, bool notify);
  static void ClearBankCoins();
  static bool IsBankCanBuy();
  static int GetPigBankCanBuyCoins();
  static bool IsBankFull();
  static ShopItem GetBankSkuByBankCoins();
  static int GetBankLevelByCoins();
  static int GetMaxBankLevel();
  // Start-up: stores the coin level when it differs from the stored level.
  static void InitBankLevel();
  static bool ShouldUpgradeBank();
  // One step at a time, up to the mode's highest level.
  static void UpgradeBankLevel();
  static const char* GetPigBankEntrySpritePath();
  static const char* GetPigBankImageSprite();
  static const char* GetPigBankSuccessImageSprite();
  static int GetBankRewardByFloor();
  static int GetDailyChallengePigReward(int day);
  static int GetConstellationPigRewardCoins(int rank);

  // Golden elephant.
  static int GetElephantBankCoins();
  static int GetElphantMaxBankCoins();
  static int GetElephantBankCanBuyCoins();
  static int GetElephantRewardCoins();
  static bool IsElephantBankCanBuy();
  static bool IsElephantBankFull();
  // Announces "elpbank_updated" even when full.
  static void AddElephantBankCoins(int coins);
  static void ClearElephantBankCoins();
  static ShopItem GetElephantBankSkuByBankCoins();

  // Timed-event values.
  static bool IsClaimedEventReward();
  static void SetIsEventClaimed(bool claimed);
  static bool IsWheelShowRank();
  static void SetWheelShowRank(bool shown);
  static int GetRewardByWheelRank(int rank);
  static void RecordBogglePreEventStartTime(const ActivityDetail& activity);
  static int GetBogglePreEventStartTime();
};

}  // namespace qv
