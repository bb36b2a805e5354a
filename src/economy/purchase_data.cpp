/*
 * Keeps the player's purchase history and the counters and times behind the buying guides, and
 * answers questions about them. The lasting state sits in PrefsStore; the static fields are a copy
 * filled once by EnsureLoaded(). A purchase has two separate records, the payer flag set by
 * SetPurchased() and the list extended by RecordPurchasedSKU(), and the list queries look at the
 * list only when GetIsPurchased() is true. The guide checks read what the recording methods wrote,
 * so a caller must record a showing for the limits to take hold.
 */
#include "economy/purchase_data.h"

#include <chrono>

#include "core/player/level_progress.h"
#include "core/player/pay_mode.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/payment_controller.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/remote_switches.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

// The purchase list; an absent, empty or damaged text reads as empty.
JsonNode PurchasedList() {
  const std::string text = PrefsStore::GetString(PurchaseData::kSkuListKey, "");
  if (text.empty()) return JsonNode::Array();
  std::string error;
  JsonNode list = JsonNode::Parse(text, &error);
  // Valid JSON that is not an array is refused too, because callers append to the result or walk
  // its items.
  if (!error.empty() || !list.IsArray()) {
    Log::Once("PurchaseData.list",
              "PurchaseData: the purchase list cannot be read; taken as empty");
    return JsonNode::Array();
  }
  return list;
}

// A missing or non-numeric price counts as 0, so it cannot raise the highest price.
double PriceOf(const JsonNode& entry) {
  const JsonNode& price = entry["price"];
  return price.IsNumeric() ? price.AsDouble() : 0;
}

// Default for a time never written; it lies so far back that the elapsed-time checks pass on first
// use.
PrefsStore::DateTime MinDate() { return PrefsStore::DateTime{}; }

int MaxAvailableLevel() { return LevelProgress::Get().MaxAvailableLevel(); }

}  // namespace

void PurchaseData::EnsureLoaded() {
  if (Loaded()) return;
  Loaded() = true;
  IsPurchased = PrefsStore::GetBool(kIsPurchasedKey, false);
  IsPropCosumed = PrefsStore::GetBool(kPropConsumedKey, false);
  IAPGuideEnableShow = PrefsStore::GetBool(kGuideEnableShowKey, false);
  IsIAPGuideTriggered = PrefsStore::GetBool(kGuideTriggeredKey, false);
  VideoAdWatchCount = PrefsStore::GetInt(kVideoWatchKey, 0);
}

void PurchaseData::Init() { EnsureLoaded(); }

void PurchaseData::ResetCache() { Loaded() = false; }

// Asks pay_mode on every call and overwrites the cached field, so the value EnsureLoaded() read
// does not linger.
bool PurchaseData::GetIsPurchased() {
  EnsureLoaded();
  IsPurchased = pay_mode::IsPurchased();
  return IsPurchased;
}

int PurchaseData::GetHillHeight() {
  // Called only to refresh IsPurchased; the height itself comes from pay_mode.
  GetIsPurchased();
  return pay_mode::Height();
}

void PurchaseData::SetPurchased() {
  // Later purchases stop here, which keeps the stored time that of the first one.
  if (GetIsPurchased()) return;
  PrefsStore::SetDateTime(kTimePurchasedKey, SyncData::ServerTime());
  PrefsStore::SetBool(kIsPurchasedKey, true);
  PrefsStore::Save();
  IsPurchased = true;
  ResetIAPGuideTriggerTimes();
}

// Appends without checking for duplicates and leaves the payer flag alone. An unreadable list
// reads as empty, so this call then stores a list of one entry.
void PurchaseData::RecordPurchasedSKU(std::string_view sku, double price) {
  JsonNode list = PurchasedList();
  JsonNode entry = JsonNode::Object();
  entry.Set("sku", std::string(sku));
  entry.Set("price", price);
  list.Add(std::move(entry));
  PrefsStore::SetString(kSkuListKey, list.ToString());
  PrefsStore::Save();
}

double PurchaseData::GetHighestPurchasedOrderPrice() {
  if (!GetIsPurchased()) return 0;
  double top = 0;
  const JsonNode list = PurchasedList();
  for (const JsonNode& entry : list.Items()) top = std::max(top, PriceOf(entry));
  return top;
}

bool PurchaseData::IsPurchasedOrderAbovePrice(double price) {
  if (!GetIsPurchased()) return false;
  const JsonNode list = PurchasedList();
  for (const JsonNode& entry : list.Items()) {
    // The bound is inclusive: a 9.99 order answers true for 9.99.
    if (PriceOf(entry) >= price) return true;
  }
  return false;
}

bool PurchaseData::IsPurchasedOrderContainSKu(std::string_view sku) {
  if (!GetIsPurchased()) return false;
  const JsonNode list = PurchasedList();
  for (const JsonNode& entry : list.Items()) {
    const JsonNode& s = entry["sku"];
    if (s.IsString() && s.Value() == sku) return true;
  }
  return false;
}

bool PurchaseData::IsBeginnerPackItemPurchased() {
  if (!GetIsPurchased()) return false;
  const JsonNode list = PurchasedList();
  for (const JsonNode& entry : list.Items()) {
    const JsonNode& s = entry["sku"];
    if (s.IsString() && ShopItem::IsBeginnerSku(s.Value())) return true;
  }
  return false;
}

bool PurchaseData::GetIsPropCosumed() {
  EnsureLoaded();
  return PrefsStore::GetBool(kPropConsumedKey, false);
}

void PurchaseData::SetPropCosumed() {
  if (GetIsPropCosumed()) return;
  PrefsStore::SetBool(kPropConsumedKey, true);
  PrefsStore::Save();
  IsPropCosumed = true;
}

void PurchaseData::AddVideoAdWactchCnt() {
  EnsureLoaded();
  // Counts up from the stored number, not the field, so an outdated cache cannot lose a view.
  VideoAdWatchCount = PrefsStore::GetInt(kVideoWatchKey, 0) + 1;
  PrefsStore::SetInt(kVideoWatchKey, VideoAdWatchCount);
  PrefsStore::Save();
}

int PurchaseData::GetVideoAdWactchCnt() { return PrefsStore::GetInt(kVideoWatchKey, 0); }

void PurchaseData::UpdateExpireLevelForFbSyncData(int level) {
  // With 20 stored, 20 or less changes nothing, while 25 is stored and also sets the difficulty
  // flag.
  if (PrefsStore::GetInt(kPropFreeLevelKey, 0) >= level) return;
  PrefsStore::SetInt(kPropFreeLevelKey, level);
  PrefsStore::SetBool(kRaiseDifficultyKey, true);
  PrefsStore::Save();
}

int PurchaseData::GetPropFreeExpireLevel() { return PrefsStore::GetInt(kPropFreeLevelKey, 0); }

// Inclusive: a stored 20 keeps props free while the highest available level is 20, and ends at 21.
bool PurchaseData::IsPropFree() { return GetPropFreeExpireLevel() >= MaxAvailableLevel(); }

void PurchaseData::RecordIAPGuideTriggerTimes() {
  PrefsStore::SetInt(kGuideTriggerKey, GetIAPGuideTriggerTimes() + 1);
  PrefsStore::Save();
}

int PurchaseData::GetIAPGuideTriggerTimes() { return PrefsStore::GetInt(kGuideTriggerKey, 0); }

void PurchaseData::ResetIAPGuideTriggerTimes() {
  PrefsStore::SetInt(kGuideTriggerKey, 0);
  PrefsStore::Save();
}

void PurchaseData::SetCurrentGuideIap(const ShopItem& item) {
  PrefsStore::SetString(kLastGuideNameKey, item.Sku);
}

// Every gate must pass. The outermost passing case is 300 credits, level 18 not yet recorded as
// guided, 30 minutes since the last showing, 3 showings and 2 levels played.
bool PurchaseData::ShouldShowHillGuide() {
  if (UserItems::GetCredits() > 300) return false;
  const int level = MaxAvailableLevel();
  if (level <= 17 || level == PrefsStore::GetInt(kLastGuideLevelKey, 0)) return false;
  const auto since = SyncData::ServerTime() - PrefsStore::GetDateTime(kLastHillShowKey, MinDate());
  if (since < std::chrono::minutes(30)) return false;
  if (PrefsStore::GetInt(kHillTimesKey, 0) > 3) return false;
  if (PrefsStore::GetInt(kLevelPlayedKey, 0) <= 1) return false;
  return true;
}

// Force skips the credit limit only; the level and interval gates still hold.
bool PurchaseData::ShowShowHomeHillGuide(bool force) {
  if (MaxAvailableLevel() < 18) return false;
  if (!force && UserItems::GetCredits() > 500) return false;
  const auto since =
      SyncData::ServerTime() - PrefsStore::GetDateTime(kLastHomeHillShowKey, MinDate());
  return since >= std::chrono::seconds(RemoteSwitches::GetHomeIapInterval());
}

// ArrivalDoor() clears the first counter but not the second, which keeps the running total.
void PurchaseData::AddHillShowTimes() {
  PrefsStore::AddInt(kHillTimesKey, 1);
  PrefsStore::AddInt(kHillTimesAllKey, 1);
  PrefsStore::SetInt(kLastGuideLevelKey, LevelProgress::Get().currentLevel);
}

void PurchaseData::AddPlayedLevelDay() { PrefsStore::AddInt(kLevelPlayedKey, 1); }

// Restarts the 30-minute wait that ShouldShowHillGuide() checks, using the same server clock.
void PurchaseData::RecordHillShow() {
  PrefsStore::SetDateTime(kLastHillShowKey, SyncData::ServerTime());
  PrefsStore::Save();
  IapEventLogger::LogGuideDialogShow();
}

void PurchaseData::RecordHomeHillGuideTime() {
  PrefsStore::SetDateTime(kLastHomeHillShowKey, SyncData::ServerTime());
  PrefsStore::Save();
}

void PurchaseData::ArrivalDoor() {
  // The device's own clock: the window restarts at a start-up a day after the previous one.
  const PrefsStore::DateTime now{std::chrono::seconds(DeviceClock::NowUnixSeconds())};
  const PrefsStore::DateTime last = PrefsStore::GetDateTime(kLastArriveDoorKey, MinDate());
  // A first start-up passes through MinDate(). A device clock set back gives a negative gap and
  // clears nothing.
  if (now - last >= std::chrono::hours(24)) {
    PrefsStore::SetInt(kHillTimesKey, 0);
    PrefsStore::SetInt(kLevelPlayedKey, 0);
  }
  // Written on every start-up, so the gap is measured from the latest one: starts at hours 0, 20
  // and 40 clear nothing after the first.
  PrefsStore::SetDateTime(kLastArriveDoorKey, now);
  PrefsStore::Save();
}

}  // namespace qv
