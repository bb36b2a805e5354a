#include "economy/wallpaper_manager.h"

#include "core/prefs_store.h"

namespace qv {

WallpaperManager& WallpaperManager::Instance() {
  static WallpaperManager instance;
  return instance;
}

int WallpaperManager::GetCurrentTheme() const { return PrefsStore::GetInt(kCurrentThemeKey, 0); }

std::shared_ptr<WallPaperInfo> WallpaperManager::GetWallPaperInfoById(int /*id*/) const {
  return nullptr;
}

}  // namespace qv
