#pragma once
// A page background: the theme's picture stretched over its rect and, over it, the small animation
// of its live wallpaper (falling rain or leaves, twinkling stars, snow, bubbles). Built once and
// re-pointed with Show whenever the theme changes.
//
//   LiveWallpaperView* view = LiveWallpaperView::Build(page, {1080, 1920});
//   view->Show(WallpaperManager::Instance().GetCurrentPaperLook(level));
#include <string>

#include "economy/wallpaper_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class ParticleSystem;
class WebImage;

class LiveWallpaperView : public Component {
 public:
  Ref<WebImage> picture;
  Ref<ParticleSystem> effect;

  static LiveWallpaperView* Build(SceneObject* parent, Vector2 size,
                                  std::string name = "LiveWallpaper");
  void Show(const PaperLook& look);
  LiveWallpaper shownKind() const { return kind_; }
  const std::string& shownSprite() const { return sprite_; }

  void Start() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void SetUpEffect();
  LiveWallpaper kind_ = LiveWallpaper::OtherStatic;
  std::string sprite_;
};

}  // namespace qv
