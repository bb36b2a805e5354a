#pragma once
// One purchasable product: its store id, the dollar price shown when the store gives none, what
// a purchase grants and the captions the shop shows. The id is the item's identity.
#include <string>
#include <string_view>
#include <utility>

namespace qv {

class ShopItem {
 public:
  static constexpr const char* kPackBanner = "Item_Pack";

  ShopItem() = default;
  // The IAP guide items' form.
  ShopItem(std::string sku, double price, int credits, int hints, int limitTime, int off,
           std::string title)
      : Sku(std::move(sku)),
        Price(price),
        Credits(credits),
        Title(std::move(title)),
        Hints(hints),
        LimitTime(limitTime),
        Off(off) {}

  // The general constructor behind every kind of item (catalogue, sale, subscription, coins).
  static ShopItem Create(std::string sku, double price, int credits, bool shown, std::string banner,
                         std::string bouns, int bombs, int hints, int bigHints, int limitTime);
  static ShopItem Create(std::string sku, double price, bool levelOrder, int freeLevels,
                         bool shown);
  // Discount packs.
  static ShopItem Create(std::string sku, double price, double oldPrice, int credits, int hints,
                         int bigHints, int limitTime, int off, std::string title);
  // Bank items.
  static ShopItem Create(std::string sku, double price);

  std::string Sku;
  // Carried as double from the store text so revenue is not rounded through float.
  double Price = 0;
  int Credits = 0;
  std::string Title;
  int Bombs = 0;
  int Hints = 0;
  int BigHints = 0;
  std::string Banner;
  std::string Bouns;
  bool IsEnterShow = false;
  bool IsLevelOrder = false;
  int FreeLevels = 0;
  int LimitTime = 0;
  double OldPrice = 0;
  int Off = 0;

  bool IsNoAdUnit() const { return Sku == "no_ads" || Sku == "remove_ads"; }
  bool IsBeginnerUnit() const;
  bool IsFirstOrderUnit() const;
  bool IsPackUnit() const { return Banner == kPackBanner; }
  bool IsCoinUnit() const {
    return !IsPackUnit() && Credits >= 1 && Hints == 0 && Bombs == 0 && BigHints == 0;
  }
  bool IsBankUnit() const;
  void SetIsEnterShow(bool shown) { IsEnterShow = shown; }
  static bool Equals(const ShopItem& a, const ShopItem& b) { return a.Sku == b.Sku; }
  static bool IsBeginnerSku(std::string_view sku);
  // The store's product id of a catalogue sku on this platform (the same on every one so far).
  static std::string SkuByPlatform(std::string_view sku) { return std::string(sku); }
};

}  // namespace qv
