// The shop's catalogue, its rotating sale item, the entry rules and the discount packs.
#include <array>

#include "core/player/user_behavior_stats.h"
#include "core/util/app_globals.h"
#include "economy/purchase_data.h"
#include "platform/platform_bridge.h"

namespace qv {
namespace {

// One catalogue line. The shown flag is only the starting visibility, which the entry rules may
// change, and pack decides whether FromRow() attaches the pack banner.
struct Row {
  const char* sku;
  double price;
  int credits;
  bool shown;
  bool pack;
  const char* caption;
  int hints;
};

// These bundles also appear in kStandardRows, so a change of price or credits has to be made in
// both tables.
constexpr Row kHillRows[] = {
    {"vip_bundle", 99.99, 40000, true, true, "VIP Bundle", 80},
    {"giant_bundle", 49.99, 18000, true, true, "Giant Bundle", 60},
    {"mega_bundle", 24.99, 8000, true, true, "Mega Bundle", 45},
    {"super_bundle", 12.99, 3800, true, true, "Super Bundle", 30},
};

// Row order is display order. Rows that start hidden are still handed to the dialog, which can
// reveal them later.
constexpr Row kStandardRows[] = {
    {"vip_membership", 6.99, 0, true, false, "", 0},
    {"vip_bundle", 99.99, 40000, true, true, "VIP Bundle", 80},
    {"giant_bundle", 49.99, 18000, true, true, "Giant Bundle", 60},
    {"mega_bundle", 24.99, 8000, false, true, "Mega Bundle", 45},
    {"super_bundle", 12.99, 3800, false, true, "Super Bundle", 30},
    {"big_bundle", 6.99, 1850, false, true, "Big Bundle", 20},
    {"beginner_bundle2", 2.99, 1000, false, true, "Beginner's Bundle", 10},
    {"coin_40", 39.99, 13500, true, false, "40% More!", 0},
    {"coin_20", 19.99, 6240, true, false, "30% More!", 0},
    {"coin_10", 9.99, 2940, false, false, "20% More!", 0},
    {"coin_5", 4.99, 1340, false, false, "10% More!", 0},
    {"coin_1", 0.99, 240, false, false, "", 0},
    {"remove_ads", 6.99, 0, true, false, "", 0},
};

struct Sale {
  const char* sku;
  double price;
  int credits;
  const char* caption;
  int hints;
};

constexpr Sale kSpecialSale{"special_sale", 9.99, 3000, "Special Sale", 30};
constexpr Sale kLuckySale{"lucky_sale", 12.99, 5000, "Lucky Sale", 30};
constexpr Sale kBigSale{"big_sale", 19.99, 8000, "Big Sale", 40};
constexpr Sale kSuperLargeSale{"super_large_sale", 29.99, 12000, "Super Large Sale", 50};

// Reads as false while no platform API is set, which selects the standard catalogue.
bool HillFlag() {
  const auto& api = AppGlobals::PlatformAPI;
  return api && api->IsHill();
}

ShopItem FromRow(const Row& r) {
  return ShopItem::Create(r.sku, r.price, r.credits, r.shown, r.pack ? ShopItem::kPackBanner : "",
                          r.caption, 0, r.hints, 0, 0);
}

}  // namespace

// The shop view count picks the sale: each offer stays for three views and the cycle repeats after
// nine. The hill flag moves every step one offer up in price.
ShopItem PurchaseData::GetSaleItem() {
  int views = 0;
  if (UserBehaviorStats* stats = UserBehaviorStats::Current()) views = stats->GetShopViewCount();
  // A damaged negative count must still pick a row.
  const int v = ((views % 9) + 9) % 9;
  const bool hill = HillFlag();
  const Sale* sale = nullptr;
  if (v <= 2) {
    sale = hill ? &kSuperLargeSale : &kBigSale;
  } else if (v <= 5) {
    sale = hill ? &kBigSale : &kLuckySale;
  } else {
    sale = hill ? &kLuckySale : &kSpecialSale;
  }
  return ShopItem::Create(sale->sku, sale->price, sale->credits, true, ShopItem::kPackBanner,
                          sale->caption, 0, sale->hints, 0, 0);
}

// Adjusts only the entry flags; no item is removed. Without any recorded purchase price, a player
// without the hill flag keeps the flags from the table.
void PurchaseData::ApplyEnterShowRules(std::vector<ShopItem>& items) {
  const bool hill = HillFlag();
  const double top = GetHighestPurchasedOrderPrice();
  const bool beginnerBought = IsBeginnerPackItemPurchased();
  for (ShopItem& item : items) {
    if ((top <= 0 && hill && item.Price < 4) || (item.IsBeginnerUnit() && beginnerBought)) {
      item.IsEnterShow = false;
      continue;
    }
    // The price ladder below is for the standard catalogue; hill items keep their flags from here
    // on.
    if (hill) continue;
    if (item.IsCoinUnit()) {
      // A buyer is offered coins dearer than the highest order so far: after 4.99, the 9.99 item
      // shows and the 4.99 one hides. From 19 up, all coin items of 19 or more stay, so the top
      // buyer still has something to choose.
      if (top >= 19 && item.Price >= 19) {
        item.IsEnterShow = true;
      } else if (top > 0) {
        item.IsEnterShow = item.Price > top;
      }
    } else if (item.IsPackUnit()) {
      // The same ladder for packs with its limit at 49: after 24.99 the 49.99 pack shows, and
      // after 99.99 both the 49.99 and 99.99 packs remain.
      if (top >= 49 && item.Price >= 49) {
        item.IsEnterShow = true;
      } else if (top > 0) {
        item.IsEnterShow = item.Price > top;
      }
    }
  }
}

std::vector<ShopItem> PurchaseData::GetShopOrderList() {
  const bool hill = HillFlag();
  std::vector<ShopItem> items;
  if (hill) {
    for (const Row& r : kHillRows) items.push_back(FromRow(r));
    if (GetIsPurchased()) {
      for (ShopItem& item : items) {
        if (item.Price < 12) item.IsEnterShow = false;
      }
    }
  } else {
    for (const Row& r : kStandardRows) items.push_back(FromRow(r));
  }
  ApplyEnterShowRules(items);
  // Inserted after the rules have run, so they cannot hide the sale item.
  items.insert(items.begin(), GetSaleItem());
  return items;
}

// Built from constants on every call, without looking at the player, so a caller may alter its own
// map.
std::map<DiscountType, ShopItem> PurchaseData::GetDiscountDict() {
  return {
      {DiscountType::Hints,
       ShopItem::Create("hints_pack", 7.99, 12.99, 0, 60, 0, 0, 40, "Pouch of hints")},
      {DiscountType::Rainbows,
       ShopItem::Create("rainbows_pack", 9.99, 19.99, 0, 0, 50, 0, 50, "Crate of Rainbows")},
      {DiscountType::HintsRainbows,
       ShopItem::Create("hints_rainbows_pack", 12.99, 24.99, 0, 40, 40, 0, 50, "Wordsmith Offer")},
  };
}

}  // namespace qv
