#pragma once
// The background of both pages of the main scene: what the wallpaper manager's current look names
// (the live kind's or the theme's packaged picture, or a downloaded one, with its animation), shown
// through the same view as the wallpaper shop's preview. A downloaded picture not yet cached shows
// the first night sky while it is fetched, then itself; with the wallpaper function locked a
// still theme leaves the picture as it was. Redone on every home entry and whenever
// "change_wallpaper" arrives.
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "economy/wallpaper_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class LiveWallpaperView;

class HomeBackground : public Component {
 public:
  Ref<LiveWallpaperView> view;
  bool isAuto = false;

  // The picture shown for a still theme that has none usable.
  static std::string FallbackPicture();

  void Awake() override;
  void OnDestroy() override;

  void OnEnter(int level, bool unused = false);
  // What OnEnter(level) would show, after the fallback and locked rules; false: keep what is shown.
  bool LookFor(int level, PaperLook& look) const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnChangeWallpaper(AppEventBase& event);
  bool listening_ = false;
};

}  // namespace qv
