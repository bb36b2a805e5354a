#pragma once
// Start-up of the wallpapers: the shop and its dialogs and the shop's entry on the home page.
namespace qv {

class SceneObject;

class WallpaperEntry {
 public:
  static constexpr const char* kHomeButton = "WallpaperButton";
  static void Install();
  // The home page's wallpaper shop button (left, under the piggy), shown once unlocked.
  static void BuildHomeButton(SceneObject* page);
};

}  // namespace qv
