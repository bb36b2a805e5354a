/*
 * Polls a fixed key table on every update and hands the matching catalogue item to the payment
 * controller, doing nothing unless the developer-keys flag is on.
 */
#include "economy/dev_purchase_keys.h"

#include <string>

#include "economy/payment_controller.h"
#include "economy/purchase_data.h"
#include "engine/input/input.h"
#include "engine/util/dev_flags.h"
#include "engine/util/log.h"

namespace qv {
namespace {

struct DevKey {
  const char* key;
  const char* sku;
};

constexpr DevKey kKeys[] = {{"1", "coin_1"},  {"2", "coin_5"},  {"3", "coin_10"},
                            {"4", "coin_20"}, {"5", "coin_40"}, {"6", "remove_ads"}};

}  // namespace

bool DevPurchaseKeys::Buy(std::string_view sku) {
  PaymentController* payments = PaymentController::Instance();
  if (!payments) return false;
  // The item is taken from the shop's own list rather than built here, so an id missing from that
  // list starts no payment and ends in the warning below.
  for (const ShopItem& item : PurchaseData::GetShopOrderList()) {
    if (item.Sku != sku) continue;
    payments->GotoPayment(item, kSource);
    return true;
  }
  Log::Warning("DevPurchaseKeys: the shop does not sell \"" + std::string(sku) + "\" here");
  return false;
}

void DevPurchaseKeys::Update() {
  if (!DevFlags::devKeys()) return;
  for (const DevKey& k : kKeys) {
    if (Input::GetKeyDown(k.key)) Buy(k.sku);
  }
}

}  // namespace qv
