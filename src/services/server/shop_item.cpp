/*
 * Builds shop items and tells their kinds apart. Each Create overload fills the fields its kind
 * needs and leaves the others at their defaults; the tests below then recognise a kind from Sku or
 * Bouns alone. The overloads take 10, 5, 9 and 2 arguments, so the argument count picks the form.
 */
#include "services/server/shop_item.h"

namespace qv {

ShopItem ShopItem::Create(std::string sku, double price, int credits, bool shown,
                          std::string banner, std::string bouns, int bombs, int hints, int bigHints,
                          int limitTime) {
  ShopItem item;
  item.Sku = std::move(sku);
  item.Price = price;
  item.Credits = credits;
  item.IsEnterShow = shown;
  item.Banner = std::move(banner);
  item.Bouns = std::move(bouns);
  item.Bombs = bombs;
  item.Hints = hints;
  item.BigHints = bigHints;
  item.LimitTime = limitTime;
  return item;
}

ShopItem ShopItem::Create(std::string sku, double price, bool levelOrder, int freeLevels,
                          bool shown) {
  ShopItem item;
  item.Sku = std::move(sku);
  item.Price = price;
  item.IsLevelOrder = levelOrder;
  item.FreeLevels = freeLevels;
  item.IsEnterShow = shown;
  return item;
}

// Banner and Bouns stay empty in this form, so neither IsPackUnit nor IsFirstOrderUnit holds for
// it.
ShopItem ShopItem::Create(std::string sku, double price, double oldPrice, int credits, int hints,
                          int bigHints, int limitTime, int off, std::string title) {
  ShopItem item;
  item.Sku = std::move(sku);
  item.Price = price;
  item.OldPrice = oldPrice;
  item.Credits = credits;
  item.Hints = hints;
  item.BigHints = bigHints;
  item.LimitTime = limitTime;
  item.Off = off;
  item.Title = std::move(title);
  return item;
}

// Credits stays 0, which keeps these items out of IsCoinUnit.
ShopItem ShopItem::Create(std::string sku, double price) {
  ShopItem item;
  item.Sku = std::move(sku);
  item.Price = price;
  return item;
}

// Matches whole ids, case included, so a new beginner bundle has to be added here to be
// recognised.
bool ShopItem::IsBeginnerSku(std::string_view sku) {
  return sku == "beginner_bundle_qv" || sku == "beginner_bundle2" ||
         sku == "beginner_bundle_2_qv" || sku == "beginner_bundle3";
}

bool ShopItem::IsBeginnerUnit() const { return IsBeginnerSku(Sku); }

// The kind hangs on the Bouns text itself: rewording one of these captions changes the result.
bool ShopItem::IsFirstOrderUnit() const {
  return Bouns == "Special Sale" || Bouns == "Lucky Sale" || Bouns == "Big Sale" ||
         Bouns == "Super Large Sale";
}

bool ShopItem::IsBankUnit() const {
  return Sku == SkuByPlatform("gold_elephant") || Sku == SkuByPlatform("piggy_bank_new") ||
         Sku == SkuByPlatform("piggy_bank");
}

}  // namespace qv
