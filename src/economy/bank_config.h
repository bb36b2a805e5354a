#pragma once
// The piggy bank's rules. Every number switches between pay mode (the player has bought something
// or the platform reports the pay-mode hill) and video mode, evaluated afresh on every call.
//
// Only the coin count, the can-buy test and the bank level so far; adding coins, the golden
// elephant, the sprites and the shop items join with the banks.
namespace qv {

class BankConfig {
 public:
  static constexpr const char* kBankCoinsKey = "bank_coins";
  static constexpr const char* LAST_BANK_LEVEL = "last_bank_level";
  static constexpr int BANK_MAX_COINS = 3000, BANK_VIDEO_MAX_COINS = 100;
  static constexpr int BANK_DEFAULT_COINS = 500, BANK_VIDEO_DEFAULT_COINS = 15;
  static constexpr int BANK_CAN_BUY_COINS = 1500, BANK_VIDEO_CAN_BUY_COINS = 50;

  static bool ShouldPayMode();
  // Stored coins (the mode's default when none), at most the video maximum in video mode.
  static int GetBankCoins();
  static int GetPigBankCanBuyCoins();
  static bool IsBankCanBuy();
  static int GetBankLevelByCoins();
  // Start-up: stores the coin level when it differs from the stored level (1 when none).
  static void InitBankLevel();
};

}  // namespace qv
