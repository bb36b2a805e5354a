#include "economy/live_wallpaper_view.h"

#include <algorithm>

#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/web_image.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// One animation per live wallpaper, in world units (100 canvas units) and seconds.
struct EffectLook {
  const char* sprite;
  Color from, to;
  ParticleRange size, speed, rotation;
  float rate;
  bool falls;  // emitted along the top edge heading down; else scattered over the picture
  bool rises;  // emitted along the bottom edge heading up
};

bool LookOf(LiveWallpaper kind, EffectLook& out) {
  const Color white = Color::white();
  switch (kind) {
    case LiveWallpaper::Rain:
      out = {"Sprites/wallpaper_drop",
             white.WithAlpha(0.55f),
             white.WithAlpha(0.25f),
             {0.18f, 0.3f},
             {9.f, 12.f},
             0,
             40,
             true,
             false};
      return true;
    case LiveWallpaper::Leaf:
      out = {"Sprites/wallpaper_leaf",
             Color(1.f, 0.62f, 0.2f, 1),
             Color(0.55f, 0.78f, 0.3f, 0.9f),
             {0.28f, 0.42f},
             {1.2f, 2.f},
             {0, 360},
             2.5f,
             true,
             false};
      return true;
    case LiveWallpaper::Snow:
      out = {"Sprites/circle",
             white.WithAlpha(0.9f),
             white.WithAlpha(0.6f),
             {0.06f, 0.14f},
             {1.f, 1.8f},
             0,
             10,
             true,
             false};
      return true;
    case LiveWallpaper::Fish:
      out = {"Sprites/circle",
             white.WithAlpha(0.5f),
             white.WithAlpha(0.1f),
             {0.06f, 0.16f},
             {1.f, 2.f},
             0,
             5,
             false,
             true};
      return true;
    case LiveWallpaper::Night1:
    case LiveWallpaper::Night2:
    case LiveWallpaper::Night3:
      out = {"Sprites/star",
             white.WithAlpha(0.95f),
             white.WithAlpha(0),
             {0.08f, 0.16f},
             0,
             {0, 45},
             3,
             false,
             false};
      return true;
    case LiveWallpaper::Desert:
    case LiveWallpaper::OtherStatic:
      return false;
  }
  return false;
}

}  // namespace

LiveWallpaperView* LiveWallpaperView::Build(SceneObject* parent, Vector2 size, std::string name) {
  SceneObject* root = UiKit::Node(std::move(name), parent, size);
  auto* view = root->AddComponent<LiveWallpaperView>();
  WebImage* image = root->AddComponent<WebImage>();
  image->SetRaycastTarget(false);
  view->picture = Ref<WebImage>(image);
  SceneObject* fx = UiKit::Node("Effect", root, {0, 0});
  ParticleSystem* particles = fx->AddComponent<ParticleSystem>();
  particles->SetPlayOnAwake(false);
  view->effect = Ref<ParticleSystem>(particles);
  return view;
}

void LiveWallpaperView::Start() {
  // Drawn just over the canvas that holds the picture.
  ParticleSystem* particles = effect.get();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (particles && canvas) {
    particles->SetSortingLayerName(canvas->sortingLayerName());
    particles->SetSortingOrder(canvas->sortingOrder() + 1);
  }
}

void LiveWallpaperView::Show(const PaperLook& look) {
  if (WebImage* image = picture.get()) {
    if (!look.url.empty()) {
      image->SetWebSprite(look.url);
    } else {
      image->SetWebSprite(std::nullopt);
      image->SetSpritePath(look.sprite);
    }
  }
  sprite_ = look.url.empty() ? look.sprite : look.url;
  if (kind_ == look.live && effect && effect->isPlaying()) return;
  kind_ = look.live;
  SetUpEffect();
}

void LiveWallpaperView::SetUpEffect() {
  ParticleSystem* particles = effect.get();
  RectTransform* rt = RectTransform::Of(*gameObject());
  if (!particles || !rt) return;
  particles->Stop(true, ParticleStopBehavior::kStopEmittingAndClear);
  EffectLook look;
  if (!LookOf(kind_, look)) return;
  const Vector2 size = rt->rect().size();
  const float width = size.x / 100, height = size.y / 100;
  RectTransform* fx = RectTransform::Of(*particles->gameObject());
  particles->SetSpritePath(look.sprite);
  particles->SetLoop(true);
  particles->SetDuration(5);
  particles->SetStartColor(look.from);
  particles->SetColorOverLifetime(look.from, look.to);
  particles->SetStartSize(look.size);
  particles->SetStartRotation(look.rotation);
  particles->SetRateOverTime(look.rate * std::max(width, 1.f));
  particles->SetSimulationSpace(ParticleSpace::kLocal);
  particles->SetMaxParticles(200);
  if (look.falls || look.rises) {
    // A line along the edge, heading across the picture; the life ends about the far edge.
    particles->SetShape(ParticleShape::kCone);
    particles->SetShapeAngle(look.falls && kind_ == LiveWallpaper::Leaf ? 20 : 4);
    particles->SetShapeRadius(width / 2);
    particles->SetStartSpeed(look.speed);
    const float mean = (look.speed.min + look.speed.max) / 2;
    particles->SetStartLifetime({height / look.speed.max, height / mean});
    fx->SetAnchoredPosition({0, (look.falls ? 0.5f : -0.5f) * size.y});
    fx->SetLocalEulerAngles({0, 0, look.falls ? 180.f : 0.f});
  } else {
    particles->SetShape(ParticleShape::kCircle);
    particles->SetShapeRadius(std::min(width, height) / 2);
    particles->SetStartSpeed(0);
    particles->SetStartLifetime({1.5f, 3.f});
    fx->SetAnchoredPosition({0, 0.15f * size.y});
    fx->SetLocalEulerAngles({0, 0, 0});
  }
  particles->Play();
}

}  // namespace qv
