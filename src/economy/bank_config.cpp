#include "economy/bank_config.h"

#include <algorithm>

#include "core/prefs_store.h"
#include "economy/purchase_data.h"

namespace qv {

bool BankConfig::ShouldPayMode() { return PurchaseData::GetHillHeight() > 0; }

int BankConfig::GetBankCoins() {
  const bool pay = ShouldPayMode();
  const int coins =
      PrefsStore::GetInt(kBankCoinsKey, pay ? BANK_DEFAULT_COINS : BANK_VIDEO_DEFAULT_COINS);
  return pay ? coins : std::min(coins, BANK_VIDEO_MAX_COINS);
}

int BankConfig::GetPigBankCanBuyCoins() {
  return ShouldPayMode() ? BANK_CAN_BUY_COINS : BANK_VIDEO_CAN_BUY_COINS;
}

bool BankConfig::IsBankCanBuy() { return GetBankCoins() >= GetPigBankCanBuyCoins(); }

int BankConfig::GetBankLevelByCoins() {
  const int coins = GetBankCoins();
  if (ShouldPayMode()) return coins < 1000 ? 1 : coins < 1500 ? 2 : coins < 2500 ? 3 : 4;
  return coins < 50 ? 1 : coins < 100 ? 2 : 3;
}

void BankConfig::InitBankLevel() {
  const int level = GetBankLevelByCoins();
  if (PrefsStore::GetInt(LAST_BANK_LEVEL, 1) == level) return;
  PrefsStore::SetInt(LAST_BANK_LEVEL, level);
  PrefsStore::Save();
}

}  // namespace qv
