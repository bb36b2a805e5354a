#pragma once
// Whether the player has paid, and the pay mode that tunes banks, rewards, offers and ads. Both are
// read afresh from the preferences and the platform on every call, so a first purchase switches
// every rule at once. The purchase itself is recorded by PurchaseData (economy); this is the part
// that services below the economy may ask.
namespace qv::pay_mode {

inline constexpr const char* kIsPurchasedKey = "is_purchased";

bool IsPurchased();
// 2 for a payer, 1 when the platform flags the player as a likely payer, else 0.
int Height();

}  // namespace qv::pay_mode
