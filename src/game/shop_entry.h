#pragma once
// Start-up of the coin shop: its dialogs' templates, the hooks into the player's behaviour stats
// and the shop button of the home page.
namespace qv {

class SceneObject;

class ShopEntry {
 public:
  static constexpr const char* kHomeButton = "ShopButton";
  static void Install();
  // The home page's shop button (top right, a coin and "Shop").
  static void BuildHomeButton(SceneObject* page);
};

}  // namespace qv
