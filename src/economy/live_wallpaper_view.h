#pragma once
// A page background: the theme's picture stretched over its rect and, over it, the small animation
// of its live wallpaper (falling rain, leaves or snow, twinkling stars, rising bubbles, blowing
// sand).
// The animation is made of flat UI shapes drawn right after the picture, so whatever comes later
// in the hierarchy (the page's buttons) stays on top, and it keeps within the view's rect. Built
// once and re-pointed with Show whenever the theme changes; home, the game page and the wallpaper
// shop's preview all show their background through it.
//
//   LiveWallpaperView* view = LiveWallpaperView::Build(page, {1080, 1920});
//   view->Show(WallpaperManager::Instance().GetCurrentPaperLook(level));
#include <memory>
#include <string>
#include <vector>

#include "economy/wallpaper_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class WebImage;

// Shapes that cross the rect of their object over and over.
class BgParticles : public Component {
 public:
  enum class Motion { Fall, Rise, Twinkle, Blow };

  std::string sprite = "Sprites/circle";
  Color color = Color(1, 1, 1, 0.7f);
  Vector2 size{12, 12};
  int count = 20;
  float seconds = 6;  // one crossing
  Motion motion = Motion::Fall;
  float drift = 0;  // sideways travel per crossing, as a share of the rect's width
  bool spin = false;

  void Start() override;
  void OnDestroy() override;
  int Spawned() const { return static_cast<int>(tweens_.size()); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  std::vector<Tween> tweens_;
};

class LiveWallpaperView : public Component {
 public:
  Ref<WebImage> picture;
  Ref<SceneObject> effect;  // the shapes of the kind shown; none for a still picture

  static LiveWallpaperView* Build(SceneObject* parent, Vector2 size,
                                  std::string name = "LiveWallpaper");
  // Name of the animation object a kind gets ("RainEffect", ...); empty: none.
  static std::string EffectName(LiveWallpaper kind);
  void Show(const PaperLook& look);
  LiveWallpaper shownKind() const { return kind_; }
  const std::string& shownSprite() const { return sprite_; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void SetUpEffect();
  LiveWallpaper kind_ = LiveWallpaper::OtherStatic;
  std::string sprite_;
};

}  // namespace qv
