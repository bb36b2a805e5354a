#pragma once
// A purchasable product as the shop and the offers know it. Only the fields other screens carry
// around so far; the shop fills in the rest.
#include <string>
#include <utility>

namespace qv {

class ShopItem {
 public:
  ShopItem() = default;
  ShopItem(std::string sku, double price, int credits, int hints, int limitTime, int off,
           std::string title)
      : Sku(std::move(sku)),
        Price(price),
        Credits(credits),
        Hints(hints),
        LimitTime(limitTime),
        Off(off),
        Title(std::move(title)) {}

  std::string Sku;  // the store's product id
  // Carried as double from the store text so revenue is not rounded through float.
  double Price = 0;
  int Credits = 0;
  int Hints = 0;
  int BigHints = 0;
  int Bombs = 0;
  int LimitTime = 0;
  int Off = 0;
  std::string Title;
};

}  // namespace qv
