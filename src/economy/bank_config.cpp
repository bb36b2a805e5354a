/*
 * Keeps the two coin banks in PrefsStore and derives their caps, levels, pictures, shop items and
 * rewards. Nothing is cached: a call reads the stored numbers and the current mode again, so one
 * stored amount can mean a different level or fullness after the mode changes. The piggy bank's
 * last level is stored apart from its coins, which lets ShouldUpgradeBank compare the two and
 * UpgradeBankLevel catch up step by step. Changes to the coin totals may be announced through the
 * global event dispatcher.
 */
#include "economy/bank_config.h"

#include <algorithm>
#include <climits>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "platform/platform_bridge.h"
#include "services/server/activity_detail.h"

namespace qv {
namespace {

// Adds in long long, so a sum past the int range sticks at its limit instead of overflowing:
// INT_MAX plus 10 gives INT_MAX.
int ClampedSum(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

void Announce(const char* name) { AppGlobals::EventDispatcher().DispatchEvent(name); }

}  // namespace

bool BankConfig::ShouldPayMode() { return PurchaseData::GetHillHeight() > 0; }

// The feature gate lives with the activity scheduler, a layer above.
bool BankConfig::ShouldShowBank() { return economy::ports().bankEnabled(); }

// A bank never written to reads as the mode's default, not as 0. The video cap applies to the
// returned value only: a stored 500 reads as 100 in video mode and as 500 again in pay mode.
int BankConfig::GetBankCoins() {
  const bool pay = ShouldPayMode();
  const int coins =
      PrefsStore::GetInt(kBankCoinsKey, pay ? BANK_DEFAULT_COINS : BANK_VIDEO_DEFAULT_COINS);
  return pay ? coins : std::min(coins, BANK_VIDEO_MAX_COINS);
}

int BankConfig::GetMaxBankCoins() {
  return ShouldPayMode() ? BANK_MAX_COINS : BANK_VIDEO_MAX_COINS;
}

// Adds on top of what GetBankCoins reports, so the first 25 coins in pay mode store 525, default
// included. Near the cap, 2990 plus 25 stores 3000.
void BankConfig::AddBankCoins(int coins, bool notify) {
  const int current = GetBankCoins();
  const int cap = GetMaxBankCoins();
  if (current >= cap) return;
  PrefsStore::SetInt(kBankCoinsKey, std::min(ClampedSum(current, coins), cap));
  PrefsStore::Save();
  if (notify) Announce(PIGGY_BANK_UPDATED);
}

// Writes 0 instead of removing the key, because a missing key would read as the default amount.
// The level goes back to 1 to match the empty bank.
void BankConfig::ClearBankCoins() {
  PrefsStore::SetInt(kBankCoinsKey, 0);
  PrefsStore::SetInt(LAST_BANK_LEVEL, 1);
  PrefsStore::Save();
}

int BankConfig::GetPigBankCanBuyCoins() {
  return ShouldPayMode() ? BANK_CAN_BUY_COINS : BANK_VIDEO_CAN_BUY_COINS;
}

bool BankConfig::IsBankCanBuy() { return GetBankCoins() >= GetPigBankCanBuyCoins(); }

bool BankConfig::IsBankFull() { return GetBankCoins() >= GetMaxBankCoins(); }

// Without a platform object the ordinary item is offered, the same as when the hill flag is off.
ShopItem BankConfig::GetBankSkuByBankCoins() {
  const auto& api = AppGlobals::PlatformAPI;
  if (api && api->IsHill()) {
    return ShopItem::Create(PurchaseData::GetSkuByPlatform("piggy_bank_new"), 7.99);
  }
  return ShopItem::Create(PurchaseData::GetSkuByPlatform("piggy_bank"), 4.99);
}

// A boundary belongs to the higher level: 999 coins are level 1 and 1000 are level 2. The bank can
// be bought from level 3 in pay mode (1500) but from level 2 in video mode (50), where level 3
// means full.
int BankConfig::GetBankLevelByCoins() {
  const int coins = GetBankCoins();
  if (ShouldPayMode()) return coins < 1000 ? 1 : coins < 1500 ? 2 : coins < 2500 ? 3 : 4;
  return coins < 50 ? 1 : coins < 100 ? 2 : 3;
}

int BankConfig::GetMaxBankLevel() {
  return ShouldPayMode() ? BANK_MAX_LEVEL : BANK_VIDEO_MAX_LEVEL;
}

// Jumps straight to the level of the coins, up or down, so a difference left from before is not
// played as an upgrade.
void BankConfig::InitBankLevel() {
  const int level = GetBankLevelByCoins();
  if (PrefsStore::GetInt(LAST_BANK_LEVEL, 1) == level) return;
  PrefsStore::SetInt(LAST_BANK_LEVEL, level);
  PrefsStore::Save();
}

bool BankConfig::ShouldUpgradeBank() {
  return PrefsStore::GetInt(LAST_BANK_LEVEL, 1) < GetBankLevelByCoins();
}

// Does not look at the coins, so ask ShouldUpgradeBank first. With level 1 stored and 1600 coins
// in pay mode, two rounds lead to level 3.
void BankConfig::UpgradeBankLevel() {
  const int stored = PrefsStore::GetInt(LAST_BANK_LEVEL, 1);
  if (stored >= GetMaxBankLevel()) return;
  PrefsStore::SetInt(LAST_BANK_LEVEL, stored + 1);
  PrefsStore::Save();
}

// Uses the same limits as GetBankLevelByCoins, which have to change together. Video mode has three
// levels and skips the second picture.
const char* BankConfig::GetPigBankEntrySpritePath() {
  const int coins = GetBankCoins();
  if (ShouldPayMode()) {
    return coins < 1000   ? "Evt/Pg/pg1"
           : coins < 1500 ? "Evt/Pg/pg2"
           : coins < 2500 ? "Evt/Pg/pg3"
                          : "Evt/Pg/pg4";
  }
  return coins < 50 ? "Evt/Pg/pg1" : coins < 100 ? "Evt/Pg/pg3" : "Evt/Pg/pg4";
}

const char* BankConfig::GetPigBankImageSprite() {
  const int coins = GetBankCoins();
  if (ShouldPayMode()) {
    return coins < 1000   ? "Evt/Pg/pg11"
           : coins < 1500 ? "Evt/Pg/pg22"
           : coins < 2500 ? "Evt/Pg/pg33"
                          : "Evt/Pg/pg44";
  }
  return coins < 50 ? "Evt/Pg/pg11" : coins < 100 ? "Evt/Pg/pg33" : "Evt/Pg/pg44";
}

// Three pictures for both modes: in pay mode levels 1 and 2 share the first one, up to the 1500
// coins needed to buy.
const char* BankConfig::GetPigBankSuccessImageSprite() {
  const int coins = GetBankCoins();
  if (ShouldPayMode()) {
    return coins < 1500 ? "Evt/Pg/pg222" : coins < 2500 ? "Evt/Pg/pg333" : "Evt/Pg/pg444";
  }
  return coins < 50 ? "Evt/Pg/pg222" : coins < 100 ? "Evt/Pg/pg333" : "Evt/Pg/pg444";
}

int BankConfig::GetBankRewardByFloor() { return ShouldPayMode() ? 30 : 5; }

// Days count from 1: day 1 gives 25 or 10, day 6 gives 80 or 35. A day outside 1 to 6 gives 60 in
// both modes.
int BankConfig::GetDailyChallengePigReward(int day) {
  static constexpr int kPay[] = {25, 35, 45, 55, 65, 80};
  static constexpr int kVideo[] = {10, 15, 20, 25, 30, 35};
  if (day < 1 || day > 6) return 60;
  return ShouldPayMode() ? kPay[day - 1] : kVideo[day - 1];
}

// Any rank other than 1 or 2 gets the last amount, 0 and negative ranks included.
int BankConfig::GetConstellationPigRewardCoins(int rank) {
  const bool pay = ShouldPayMode();
  if (rank == 1) return pay ? 10 : 3;
  if (rank == 2) return pay ? 20 : 6;
  return pay ? 35 : 9;
}

// Unlike the piggy bank, this starts at 0 and is not capped on reading, so in video mode it can
// return more than the video maximum.
int BankConfig::GetElephantBankCoins() { return PrefsStore::GetInt(ELEPHANT_BANK_COINS, 0); }

int BankConfig::GetElphantMaxBankCoins() {
  return ShouldPayMode() ? ELEPHANT_BANK_MAX_COINS : ELEPHANT_BANK_VIDEO_MAX_COINS;
}

int BankConfig::GetElephantBankCanBuyCoins() {
  return ShouldPayMode() ? ELEPHANT_BANK_CAN_BUY_COINS : ELEPHANT_BANK_VIDEO_CAN_BUY_COINS;
}

int BankConfig::GetElephantRewardCoins() {
  return ShouldPayMode() ? EXTRA_WORD_REWARD_COIN : EXTRA_WORD_VIDEO_REWARD_COIN;
}

bool BankConfig::IsElephantBankCanBuy() {
  return GetElephantBankCoins() >= GetElephantBankCanBuyCoins();
}

bool BankConfig::IsElephantBankFull() { return GetElephantBankCoins() >= GetElphantMaxBankCoins(); }

void BankConfig::AddElephantBankCoins(int coins) {
  const int current = GetElephantBankCoins();
  // The pay-mode cap in both modes: a video-mode player left with more than 100 drops to 100.
  if (current < ELEPHANT_BANK_MAX_COINS) {
    PrefsStore::SetInt(ELEPHANT_BANK_COINS,
                       std::min(ClampedSum(current, coins), GetElphantMaxBankCoins()));
    PrefsStore::Save();
  }
  Announce(ELEPHANT_BANK_UPDATED);
}

// Announces the change, which ClearBankCoins does not do for the piggy bank.
void BankConfig::ClearElephantBankCoins() {
  PrefsStore::SetInt(ELEPHANT_BANK_COINS, 0);
  PrefsStore::Save();
  Announce(ELEPHANT_BANK_UPDATED);
}

ShopItem BankConfig::GetElephantBankSkuByBankCoins() {
  return ShopItem::Create(PurchaseData::GetSkuByPlatform("gold_elephant"), 4.99);
}

// Only a stored 1 counts as claimed; a missing key reads as not claimed.
bool BankConfig::IsClaimedEventReward() {
  return PrefsStore::GetInt(kEventRewardClaimedKey, 0) == 1;
}

void BankConfig::SetIsEventClaimed(bool claimed) {
  PrefsStore::SetInt(kEventRewardClaimedKey, claimed ? 1 : 0);
  PrefsStore::Save();
}

bool BankConfig::IsWheelShowRank() { return PrefsStore::GetInt(kWheelShowRankKey, 0) == 1; }

void BankConfig::SetWheelShowRank(bool shown) {
  PrefsStore::SetInt(kWheelShowRankKey, shown ? 1 : 0);
  PrefsStore::Save();
}

int BankConfig::GetRewardByWheelRank(int rank) {
  switch (rank) {
    case 1:
      return 300;
    case 2:
      return 200;
    case 3:
      return 100;
    default:
      return 0;
  }
}

void BankConfig::RecordBogglePreEventStartTime(const ActivityDetail& activity) {
  PrefsStore::SetInt(kBogglePreStartKey, static_cast<int>(activity.startTime));
}

// 0 stands for a start time that was never recorded.
int BankConfig::GetBogglePreEventStartTime() { return PrefsStore::GetInt(kBogglePreStartKey, 0); }

}  // namespace qv
