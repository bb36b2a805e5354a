#pragma once
// One seat of a wheel game: the name shown, the portrait and the coins on the seat's banner.
#include <memory>
#include <string>
#include <utility>

namespace qv {

class Texture;

class WheelPlayerInfo {
 public:
  WheelPlayerInfo() = default;
  WheelPlayerInfo(std::string userName, std::shared_ptr<Texture> headTexture)
      : userName(std::move(userName)), headTexture(std::move(headTexture)) {}

  std::string userName;
  std::shared_ptr<Texture> headTexture;
  // The portrait's sprite path or address, for views that show a picture by name.
  std::string headPicture;
  bool isLoaded = false;
  int coins = 0;

  // base + 5 x a random amount that is rarely large: 1 in 2000 from [4000, 40000), else 1 in 200
  // from [400, 4000), else 1 in 20 from [40, 400), else from [0, 40). Drawn from the game's
  // seeded generator.
  static int GetRandomCredits(int base);
};

}  // namespace qv
