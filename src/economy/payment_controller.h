#pragma once
// The one purchase in flight: a buy button hands it the item, it asks the platform's store, and
// the store replies by message to the master object ("PaymentSuccess" / "PaymentFailure" with the
// product id). It records a success and announces it ("paymentSucceed"); whoever started the
// purchase grants the goods. A failure is announced ("paymentFailed") only for the pending item.
//
// A success with nothing pending (a purchase the store finished after the game forgot it) is
// looked up in the catalogue and announced once; one for another product than the pending one,
// or for a product the game does not sell, is logged and grants nothing.
#include <optional>
#include <string>
#include <string_view>

#include "core/events/app_event.h"
#include "core/objects/mono_singleton.h"
#include "services/server/shop_item.h"

namespace qv {

class PaymentController : public MonoSingleton<PaymentController> {
 public:
  static constexpr const char* kFailedText = "Purchase failed, please try again.";

  static void RegisterMessages();
  // Starts buying the pending item again ("paymentRetry" does the same).
  static void DoPurchase();

  void GotoPayment(const ShopItem& item, std::string_view source);
  void BuySubscription(const ShopItem& item, std::string_view source);
  void RestorePurchases() {}
  void PaymentSuccess(const std::string& sku);
  void PaymentFailure(const std::string& sku);

  const std::optional<ShopItem>& pendingItem() const { return pending_; }
  const std::string& source() const { return source_; }

  void Awake() override;
  void OnInit();
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnRetry(AppEventBase& event);
  void Succeed(const ShopItem& item, const std::string& sku);
  void LogCancel(const ShopItem& item) const;
  // The catalogue's item of that product id (shop, discount packs, banks), if any.
  static std::optional<ShopItem> FindSoldItem(std::string_view sku);

  std::optional<ShopItem> pending_;
  std::string source_;
  bool listening_ = false;
};

// Reports of the purchase guide, the floating purchase button and the discount offer.
class IapEventLogger {
 public:
  static void LogFloatShow();
  static void LogFloatClick();
  static void LogGuideDialogShow();
  static void LogGuideDialogClose();
  static void LogGuidePurchase();
  static void LogGuidePurchaseSuccesss();
  static void LogDiscountShow();
  static void LogDiscountClick();
  static void LogDiscountDialogShow();
  static void LogDiscountDialogClose();
  static void LogDiscountPurchase();
  static void LogDiscountPurchaseSuccesss();
  // Current level, coins, stars, hints, big hints and bombs joined by "@".
  static std::string Snapshot();
};

}  // namespace qv
