#pragma once
// What the game remembers of the player's purchases.
//
// Only what the main-mode levels read so far; the shop fills in the rest.
namespace qv {

class PurchaseData {
 public:
  static constexpr const char* kIsPurchasedKey = "is_purchased";
  // The player has completed a purchase at least once.
  static bool GetIsPurchased();
};

}  // namespace qv
