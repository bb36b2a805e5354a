#pragma once
// The discount offers. Start-up initialises them; the table and the player's discount state join
// with the shop.
namespace qv {

class IapDiscountManager {
 public:
  static void Init() {}
};

}  // namespace qv
