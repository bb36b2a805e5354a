#pragma once
// The wallpaper themes. Start-up initialises the theme data and preloads the current wallpaper's
// picture. Only the current theme is known so far; the theme list joins with the wallpapers, and
// until then no theme is found by id.
#include <memory>

#include "ui/records/wall_paper_info.h"

namespace qv {

class WallpaperManager {
 public:
  static constexpr const char* kCurrentThemeKey = "key_theme_current";

  static WallpaperManager& Instance();

  void InitData() {}
  int GetCurrentTheme() const;
  std::shared_ptr<WallPaperInfo> GetWallPaperInfoById(int id) const;
};

}  // namespace qv
