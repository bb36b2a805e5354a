/*
 * Keeps one process-wide offer in static fields and moves it round a cycle of Idle, Discount and
 * Cd. ShouldNeedDiscount picks a pack, StartDiscountEvent puts it on offer, and the countdown
 * callbacks carry it on: the offer's last tick calls SavePurchaseFinish, which starts the
 * cool-down, whose last tick returns to Idle. The countdown starters work out the seconds left
 * from the end times, so those must be set first. Without a default CountDownCenter no tick is
 * requested and the status stays where it is.
 */
#include "economy/iap_discount_manager.h"

#include <cstdio>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "economy/ports.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

int ServerNow() { return static_cast<int>(SyncData::GetServerTimestamp()); }

}  // namespace

// The packs come first because LoadState looks the stored type up in them; with an empty map
// PayableUnit would end up null.
void IapDiscountManager::Init() {
  packs = PurchaseData::GetDiscountDict();
  LoadState();
}

void IapDiscountManager::LoadState() {
  offerEnd = PrefsStore::GetInt(kOfferEndKey, DISCOUNT_TIME);
  coolDownEnd = PrefsStore::GetInt(kCoolDownEndKey, DISCOUNT_CD);
  const int storedStatus = PrefsStore::GetInt(kStatusKey, 0);
  status = storedStatus >= 0 && storedStatus <= 2 ? static_cast<DiscountStatus>(storedStatus)
                                                  : DiscountStatus::Idle;
  const int storedType = PrefsStore::GetInt(kTypeKey, 0);
  if (storedType < 0 || storedType > 3) {
    Log::Warning("IapDiscountManager: stored discount type " + std::to_string(storedType) +
                 " is unknown; taken as none");
  }
  ChoosePack(storedType >= 0 && storedType <= 3 ? static_cast<DiscountType>(storedType)
                                                : DiscountType::None);
}

void IapDiscountManager::ChoosePack(DiscountType chosen) {
  type = chosen;
  const auto it = packs.find(type);
  // The offer holds its own copy, so refilling packs later does not change it. A type without a
  // pack is kept, with a null PayableUnit.
  PayableUnit = it == packs.end() ? nullptr : std::make_shared<ShopItem>(it->second);
}

void IapDiscountManager::SaveType() {
  PrefsStore::SetInt(kTypeKey, static_cast<int>(type));
  PrefsStore::Save();
}

bool IapDiscountManager::ShouldNeedDiscount(int level) {
  const int coins = UserItems::GetCredits();
  // The limits themselves qualify: level 70 with 500 or 2000 coins and 5 hints passes, while 499
  // or 2001 coins or a sixth hint fails.
  if (level < LEVEL_TRIGGER || !PurchaseData::GetIsPurchased() || coins > COINS_TRIGGER_MAX ||
      coins < COINS_TRIGGER_MIN || UserItems::GetHints() > HINTS_TRIGGER ||
      UserItems::GetBigHints() > BIG_HINTS_TRIGGER) {
    type = DiscountType::None;
    PayableUnit = nullptr;
    return false;
  }
  if (!economy::ports().shouldPopupOffer(OfferActivity::Discount2, level)) return false;
  if (packs.empty()) packs = PurchaseData::GetDiscountDict();
  const int pick = Random::Global().Range(0, static_cast<int>(DiscountTypeList.size()));
  ChoosePack(DiscountTypeList[static_cast<size_t>(pick)]);
  SaveType();
  return true;
}

bool IapDiscountManager::StartDiscountEvent() {
  if (!PayableUnit || status != DiscountStatus::Idle) return false;
  const int now = ServerNow();
  offerEnd = now + DISCOUNT_TIME;
  coolDownEnd = now + DISCOUNT_CD;
  status = DiscountStatus::Discount;
  SaveType();
  StartDiscountTime();
  return true;
}

void IapDiscountManager::StartDiscountTime() {
  offerSecondsLeft = offerEnd - ServerNow();
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->StartCountDown(offerSecondsLeft, kOfferCountdown, &IapDiscountManager::OnOfferTick);
  }
}

void IapDiscountManager::OnOfferTick(int seconds) {
  offerSecondsLeft = seconds;
  if (seconds <= 0) SavePurchaseFinish();
}

void IapDiscountManager::SavePurchaseFinish() {
  const int now = ServerNow();
  // Both ends are counted afresh from now, so the cool-down has its full length after the offer
  // ends. An offer started at 1000 set coolDownEnd to 22600; finishing at 4600 moves it to 26200.
  offerEnd = now + DISCOUNT_TIME;
  coolDownEnd = now + DISCOUNT_CD;
  status = DiscountStatus::Cd;
  SaveType();
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->StopCountDown(kOfferCountdown);
    center->StopCountDown(kCoolDownCountdown);
  }
  StartDiscountCd();
}

void IapDiscountManager::StartDiscountCd() {
  coolDownSecondsLeft = coolDownEnd - ServerNow();
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->StartCountDown(coolDownSecondsLeft, kCoolDownCountdown,
                           &IapDiscountManager::OnCoolDownTick);
  }
}

void IapDiscountManager::OnCoolDownTick(int seconds) {
  coolDownSecondsLeft = seconds;
  if (seconds > 0) return;
  status = DiscountStatus::Idle;
  SaveType();
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->StopCountDown(kCoolDownCountdown);
  }
}

std::string IapDiscountManager::GetTimeStr(int seconds) {
  if (seconds <= 0) return "00:00:00";
  const int hours = seconds / 3600;
  const int minutes = (seconds - hours * 3600) / 60;
  const int rest = seconds - hours * 3600 - minutes * 60;
  char buf[48];
  // 3725 seconds give 1, 2 and 5, so "01:02:05"; 360000 widens the hours to "100:00:00".
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, rest);
  return buf;
}

}  // namespace qv
