/*
 * Runs one store purchase at a time: a start call remembers the item and its source, shows the
 * loading panel and hands the product id to the platform API. The store's reply arrives later as a
 * message and is compared with the remembered item, which decides whether it is announced, logged
 * or ignored. The state that ties the two halves together is pending_, set before the store is
 * asked and emptied before a matched result is announced. The event loggers at the end stand apart
 * and attach the player's current balances to their reports.
 */
#include "economy/payment_controller.h"

#include "core/events/app_event.h"
#include "core/events/event_names.h"
#include "core/player/level_progress.h"
#include "core/player/user_items.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/app_globals.h"
#include "core/util/string_util.h"
#include "economy/bank_config.h"
#include "economy/purchase_data.h"
#include "engine/scene/message_registry.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "platform/platform_receivers.h"
#include "services/account/feature_config.h"
#include "services/analytics/behavior_log.h"
#include "services/analytics/conversion_event_trigger.h"

namespace qv {
namespace {

constexpr int kPurchaseAction = 6;

void HideLoading() {
  if (ScenesController* scenes = ScenesController::Instance()) scenes->HideLoadingPanel();
}

void ShowLoading() {
  if (ScenesController* scenes = ScenesController::Instance()) scenes->ShowLoadingPanel(false);
}

std::string PriceText(double price) { return PlatformBridge::NumberText(price); }

bool IsNoAdsSku(std::string_view sku) { return sku == "no_ads" || sku == "remove_ads"; }

// Without a platform API nothing is sent, and the snapshot is not built either.
void Report(std::string_view event, std::string_view action) {
  if (const auto& api = AppGlobals::PlatformAPI) {
    api->ReportRealTimeEvent(event, action, IapEventLogger::Snapshot());
  }
}

}  // namespace

void PaymentController::RegisterMessages() {
  // The static initialiser runs once per process, so a second Awake does not register the handlers
  // again.
  static const bool registered = [] {
    RegisterMessage(std::string(platform_receivers::kPaymentSuccess),
                    &PaymentController::PaymentSuccess);
    RegisterMessage(std::string(platform_receivers::kPaymentFailure),
                    &PaymentController::PaymentFailure);
    RegisterMessage("OnInit", &PaymentController::OnInit);
    return true;
  }();
  (void)registered;
}

void PaymentController::Awake() {
  RegisterMessages();
  MonoSingleton<PaymentController>::Awake();
}

void PaymentController::OnInit() {
  // OnInit arrives as a message and may come more than once; the flag keeps a second listener from
  // being added, which would make one retry ask the store twice.
  if (listening_) return;
  listening_ = AppGlobals::EventDispatcher().AddEventListener(EventNames::PAYMENT_RETRY, this,
                                                              &PaymentController::OnRetry);
}

void PaymentController::OnDestroy() {
  // Only a controller that received OnInit has a listener to take off.
  if (!listening_) return;
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::PAYMENT_RETRY, this,
                                                    &PaymentController::OnRetry);
  listening_ = false;
}

void PaymentController::OnRetry(AppEventBase& /*event*/) { DoPurchase(); }

// Static, so it reaches the item through the singleton. It does nothing when no item is pending,
// for example after a matched success has emptied pending_.
void PaymentController::DoPurchase() {
  PaymentController* self = Instance();
  if (!self || !self->pending_) return;
  if (const auto& api = AppGlobals::PlatformAPI) api->MakePurchase(self->pending_->Sku);
}

// A new purchase replaces whatever was pending. The item has to be stored before DoPurchase, which
// reads the product id from pending_; the source is kept for the purchase log written when the
// reply comes.
void PaymentController::GotoPayment(const ShopItem& item, std::string_view source) {
  pending_ = item;
  source_ = std::string(source);
  ShowLoading();
  DoPurchase();
}

void PaymentController::BuySubscription(const ShopItem& item, std::string_view source) {
  pending_ = item;
  source_ = std::string(source);
  ShowLoading();
  if (const auto& api = AppGlobals::PlatformAPI) api->BuySubscription(item.Sku);
}

// Shop items are searched before the discount dictionary, so a product id found in both yields the
// shop's item and price. The match is exact, letter case included, and the result is a copy.
std::optional<ShopItem> PaymentController::FindSoldItem(std::string_view sku) {
  for (const ShopItem& item : PurchaseData::GetShopOrderList()) {
    if (item.Sku == sku) return item;
  }
  for (const auto& [type, item] : PurchaseData::GetDiscountDict()) {
    if (item.Sku == sku) return item;
  }
  return std::nullopt;
}

// Sorts a success into four cases: a no-ads product that is not the pending one, nothing pending,
// a different product pending, and a match. The loading panel goes first, so it is closed in all
// of them.
void PaymentController::PaymentSuccess(const std::string& sku) {
  HideLoading();
  // When the pending item is itself the no-ads product, this test fails and the purchase goes
  // through the normal path below, with its event and records.
  if (IsNoAdsSku(sku) && (!pending_ || pending_->Sku != sku)) {
    // A restored or store-side no-ads purchase only switches ads off.
    AppGlobals::IsNOAdFree = true;
    return;
  }
  if (!pending_) {
    std::optional<ShopItem> sold = FindSoldItem(sku);
    if (!sold) {
      Log::Warning("PaymentController: success for \"" + sku +
                   "\", which is not sold here; nothing granted");
      return;
    }
    Log::Info("PaymentController: success for \"" + sku + "\" with nothing pending; granted");
    Succeed(*sold, sku);
    return;
  }
  // Letter case is ignored here, so a store reply that spells the id in other capitals still
  // matches. On a mismatch the pending item stays and can still be completed by its own reply.
  if (!StringUtil::IsEqualToIgnoreCase(sku, pending_->Sku)) {
    Log::Warning("PaymentController: success for \"" + sku + "\" while \"" + pending_->Sku +
                 "\" is pending; ignored");
    return;
  }
  // The item is moved out and pending_ emptied before the announcement, so a listener that starts
  // another purchase from the event does not have its new item wiped afterwards.
  ShopItem item = std::move(*pending_);
  pending_.reset();
  Succeed(item, sku);
}

// Listeners are told first, then the purchase is recorded and reported. They receive both the item
// and the id exactly as the store sent it, which can differ in letter case from item.Sku.
void PaymentController::Succeed(const ShopItem& item, const std::string& sku) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_SUCCEED, item, sku);
  FeatureConfig::RecordPurchasedAction(item.Sku);
  PurchaseData::SetPurchased();
  // An item without a product id still marks the player as a buyer above, but adds no entry to the
  // purchase records.
  if (!item.Sku.empty()) PurchaseData::RecordPurchasedSKU(item.Sku, item.Price);
  const std::string price = PriceText(item.Price);
  if (const auto& api = AppGlobals::PlatformAPI) {
    api->ReportRealTimeEvent("purchase", item.Sku, price);
  }
  BehaviorLog::LogPurchase("purchase_ok", item.Credits, source_, price + "@" + item.Sku);
  ConversionEventTrigger::TriggerActionWithBundle(
      kPurchaseAction, item.Price, "{\"fb_content_id\":\"" + item.Sku + "\",\"fb_num_items\":1}");
}

void PaymentController::LogCancel(const ShopItem& item) const {
  BehaviorLog::LogPurchase("purchase_cancel", item.Credits, source_,
                           PriceText(item.Price) + "@" + item.Sku);
}

void PaymentController::PaymentFailure(const std::string& sku) {
  HideLoading();
  if (sku.empty()) {
    // A cancel from the store sheet: the item stays pending so a retry can buy it.
    if (pending_ && !pending_->Sku.empty()) LogCancel(*pending_);
    return;
  }
  // A failure for some other product leaves the pending item in place, and no event is sent.
  if (!pending_ || !StringUtil::IsEqualToIgnoreCase(sku, pending_->Sku)) return;
  ShopItem item = std::move(*pending_);
  pending_.reset();
  // A failure that names the product is logged under the same "purchase_cancel" action as a cancel
  // from the store sheet.
  LogCancel(item);
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_FAILED, item,
                                                  std::string(kFailedText));
}

// The fields are told apart by position alone, so their order must stay fixed. Level 12 with 340
// coins, 5 stars, 2 hints, 1 big hint and no bombs gives "12@340@5@2@1@0".
std::string IapEventLogger::Snapshot() {
  return std::to_string(LevelProgress::Get().currentLevel) + "@" +
         std::to_string(UserItems::GetCredits()) + "@" + std::to_string(UserItems::GetStars()) +
         "@" + std::to_string(UserItems::GetHints()) + "@" +
         std::to_string(UserItems::GetBigHints()) + "@" + std::to_string(UserItems::GetBombs());
}

// The loggers share three event names, one for each place a purchase is offered, and the action
// tells what happened there.
void IapEventLogger::LogFloatShow() { Report("iap_float", "show"); }
void IapEventLogger::LogFloatClick() { Report("iap_float", "click"); }
void IapEventLogger::LogGuideDialogShow() { Report("iap_guide", "show"); }
void IapEventLogger::LogGuideDialogClose() { Report("iap_guide", "close"); }
void IapEventLogger::LogGuidePurchase() { Report("iap_guide", "purchase"); }
void IapEventLogger::LogGuidePurchaseSuccesss() { Report("iap_guide", "purchase_success"); }
void IapEventLogger::LogDiscountShow() { Report("iap_discount", "show"); }
void IapEventLogger::LogDiscountClick() { Report("iap_discount", "click"); }
void IapEventLogger::LogDiscountDialogShow() { Report("iap_discount", "dialog_show"); }
void IapEventLogger::LogDiscountDialogClose() { Report("iap_discount", "dialog_close"); }
void IapEventLogger::LogDiscountPurchase() { Report("iap_discount", "purchase"); }
void IapEventLogger::LogDiscountPurchaseSuccesss() { Report("iap_discount", "purchase_success"); }

}  // namespace qv
