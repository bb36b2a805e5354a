/*
 * Keeps the home picture in step with the wallpaper chosen for the current level. Awake subscribes
 * to wallpaper changes, OnDestroy unsubscribes, and both a change and an automatic start go
 * through OnEnter. There LookFor settles what to show, and the view is updated only if it
 * succeeds.
 */
#include "levels/home_background.h"

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "economy/live_wallpaper_view.h"
#include "levels/level_controller.h"
#include "services/images/web_image_cache_store.h"

namespace qv {

std::string HomeBackground::FallbackPicture() {
  return PaperTextureLoader::Instance().GetLocalPaperTexture(WallpaperManager::kNight1);
}

void HomeBackground::Awake() {
  AppGlobals::EventDispatcher().AddEventListener(EventNames::CHANGE_WALLPAPER, this,
                                                 &HomeBackground::OnChangeWallpaper);
  listening_ = true;
  if (isAuto) OnEnter(LevelController::Instance().CurrentLevel);
}

void HomeBackground::OnDestroy() {
  // Awake may not have run, in which case there is no listener to remove.
  if (!listening_) return;
  listening_ = false;
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::CHANGE_WALLPAPER, this,
                                                    &HomeBackground::OnChangeWallpaper);
}

void HomeBackground::OnChangeWallpaper(AppEventBase& /*event*/) {
  OnEnter(LevelController::Instance().CurrentLevel);
}

bool HomeBackground::LookFor(int level, PaperLook& look) const {
  WallpaperManager& papers = WallpaperManager::Instance();
  look = papers.GetCurrentPaperLook(level);
  if (look.live != LiveWallpaper::OtherStatic) return true;
  // False makes OnEnter leave the present background as it is.
  if (!papers.IsFunctionUnlock()) return false;
  if (!look.url.empty()) {
    WebImageCacheStore& cache = WebImageCacheStore::Instance();
    // A picture in either cache can be shown at once; otherwise url and sprite are cleared so that
    // the fallback stands in.
    if (cache.GetMemoryCacheTexture2D(look.url) || cache.GetLocalCacheUrl(look.url)) return true;
    // Shown once fetched: the download's end redoes the background.
    papers.LoadServerPicture(look.url);
    look.url.clear();
    look.sprite.clear();
  }
  if (look.sprite.empty()) look.sprite = FallbackPicture();
  return true;
}

void HomeBackground::OnEnter(int level, bool /*unused*/) {
  LiveWallpaperView* shown = view.get();
  PaperLook look;
  if (shown && LookFor(level, look)) shown->Show(look);
}

}  // namespace qv
