#pragma once
// Developer shortcuts to the purchase flow while the shop dialog is not there (--dev-keys only):
// keys 1 to 5 buy "coin_1", "coin_5", "coin_10", "coin_20", "coin_40"; key 6 buys "remove_ads".
// The purchase runs through the payment controller against the platform's store.
#include <string_view>

#include "engine/scene/component.h"

namespace qv {

class DevPurchaseKeys : public Component {
 public:
  static constexpr const char* kSource = "dev_keys";

  // The catalogue item of that product id, bought through the payment controller; false when
  // the catalogue has no such item or there is no controller.
  static bool Buy(std::string_view sku);

  void Update() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
