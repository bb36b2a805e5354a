/*
 * Builds the drifting layers of the live wallpapers and runs them. BuildBackgroundEffects makes
 * one stretched, switched-off object per table row and copies the row into its BgParticles, so
 * nothing moves yet. Once such a component starts, it spawns its shapes as child nodes, gives each
 * a random place, pace and delay, and keeps the endless tween that moves or fades it until
 * OnDestroy.
 */
#include "levels/home_background_effects.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// The area the shapes move in, measured from its centre: x runs from -540 to 540 and y from -960
// to 960.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

}  // namespace

void BgParticles::Start() {
  Random& rng = Random::Global();
  for (int i = 0; i < count; ++i) {
    SceneObject* shape = UiKit::Node("P" + std::to_string(i), gameObject(), size);
    Image* image = shape->AddComponent<Image>();
    image->SetSpritePath(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    RectTransform* rt = RectTransform::Of(*shape);
    const float x = rng.Range(-kWidth / 2, kWidth / 2);
    const float y = rng.Range(-kHeight / 2, kHeight / 2);
    // Each shape has its own pace, so they don't move in step: with seconds = 1.2 a crossing takes
    // 0.96 to 1.5 s.
    const float span = seconds * rng.Range(0.8f, 1.25f);
    Tween t;
    switch (motion) {
      case Motion::Twinkle:
        // Stars stay in the upper half, so y is drawn again from 0 to 960. One fade leg takes a
        // quarter of span.
        rt->SetAnchoredPosition({x, rng.Range(0.0f, kHeight / 2)});
        t = DOFade(*image, 0.1f, span / 4).SetLoops(-1, LoopType::kYoyo).SetDelay(rng.Range(0.0f, span));
        break;
      case Motion::Rise:
        // Rise, Blow and Fall start and end one shape size outside the area, which hides the jump
        // back at each loop: a 24 high bubble goes from -984 to 984.
        rt->SetAnchoredPosition({x, -kHeight / 2 - size.y});
        t = DOAnchorPos(*rt, {x + drift, kHeight / 2 + size.y}, span)
                .SetLoops(-1)
                .SetDelay(rng.Range(0.0f, span));
        break;
      case Motion::Blow:
        rt->SetAnchoredPosition({-kWidth / 2 - size.x, y});
        t = DOAnchorPos(*rt, {kWidth / 2 + size.x, y + drift}, span)
                .SetLoops(-1)
                .SetDelay(rng.Range(0.0f, span));
        break;
      case Motion::Fall:
        rt->SetAnchoredPosition({x, kHeight / 2 + size.y});
        t = DOAnchorPos(*rt, {x + drift, -kHeight / 2 - size.y}, span)
                .SetLoops(-1)
                .SetDelay(rng.Range(0.0f, span));
        break;
    }
    tweens_.push_back(LinkTo(t, *shape));
  }
}

void BgParticles::OnDestroy() {
  // The tweens loop forever and don't finish by themselves.
  for (Tween& t : tweens_) {
    if (t.IsActive()) t.Kill();
  }
  tweens_.clear();
}

std::vector<Ref<SceneObject>> BuildBackgroundEffects(SceneObject* parent) {
  using Motion = BgParticles::Motion;
  struct Kind {
    const char* name;
    const char* sprite;
    Color color;
    Vector2 size;
    int count;
    float seconds;
    Motion motion;
    float drift;
  };
  const Kind kinds[] = {
      {"RainEffect", "Sprites/rounded", Style::kSurface.WithAlpha(0.35f), {6, 60}, 40, 1.2f,
       Motion::Fall, -80},
      {"NightEffect", "Sprites/star", Style::kCoinGoldLight.WithAlpha(0.9f), {22, 22}, 18, 4,
       Motion::Twinkle, 0},
      {"FishEffect", "Sprites/circle", Style::kSurface.WithAlpha(0.3f), {24, 24}, 16, 9, Motion::Rise,
       40},
      {"LeafEffect", "Sprites/rounded", Style::kAccentLight.WithAlpha(0.8f), {36, 24}, 14, 8,
       Motion::Fall, 220},
      {"SnowEffect", "Sprites/circle", Style::kSurface.WithAlpha(0.85f), {16, 16}, 30, 10,
       Motion::Fall, 60},
      {"DesertEffect", "Sprites/circle", Style::kCoinGoldDark.WithAlpha(0.5f), {8, 8}, 30, 3,
       Motion::Blow, -120},
  };
  std::vector<Ref<SceneObject>> effects;
  for (const Kind& k : kinds) {
    SceneObject* object = UiKit::Node(k.name, parent);
    UiKit::Stretch(object);
    // Switched off before BgParticles is added; Start reads the fields set below, so they must be
    // filled before it runs.
    object->SetActive(false);
    BgParticles* particles = object->AddComponent<BgParticles>();
    particles->sprite = k.sprite;
    particles->color = k.color;
    particles->size = k.size;
    particles->count = k.count;
    particles->seconds = k.seconds;
    particles->motion = k.motion;
    particles->drift = k.drift;
    effects.emplace_back(object);
  }
  return effects;
}

}  // namespace qv
