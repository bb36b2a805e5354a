#pragma once
// Start-up of the coin shop and the item grant: their templates and the shop button of the home
// page.
namespace qv {

class SceneObject;

class ShopEntry {
 public:
  static constexpr const char* kHomeButton = "ShopButton";
  static void Install();
  // The home page's shop button (top right, a coin and "Shop").
  static void BuildHomeButton(SceneObject* page);
  // The home page's piggy widget (top left), shown once the bank is unlocked.
  static void BuildHomePiggy(SceneObject* page);
  // The online reward entry on the game page (right, under the top bar), shown once unlocked;
  // its place belongs to the HUD once the HUD hosts it.
  static void BuildOnlineReward(SceneObject* page);
  // The free-coins button on the game page's right edge, off screen until a video is ready.
  static void BuildFreeCoins(SceneObject* page);
};

}  // namespace qv
