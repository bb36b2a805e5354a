/*
 * Shows a wallpaper picture and lays a looping animation of small shapes over it. LookOf maps a
 * wallpaper kind to a table of settings; Show sets the picture and, when the kind changes, has
 * SetUpEffect replace the effect object and copy those settings into a new BgParticles. Its Start
 * then creates the shapes and gives each an endless tween, so the settings must be in place before
 * Start runs. OnDestroy kills the tweens.
 */
#include "economy/live_wallpaper_view.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "services/images/web_image.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using Motion = BgParticles::Motion;

// One animation per live wallpaper; sizes in canvas units for a full page, scaled with the rect.
struct EffectLook {
  const char* name;
  const char* sprite;
  Color color;
  // Given for a page 1080 units wide; BgParticles::Start scales it by the real width.
  Vector2 size;
  int count;
  // The mean time of one crossing: each shape takes 0.8 to 1.25 times this, so rain at 1.2 runs
  // 0.96 to 1.5 seconds. Twinkle uses a quarter of it for one fade.
  float seconds;
  Motion motion;
  // Shift across the main direction as a share of the rect: of the width for Fall and Rise, of the
  // height for Blow. Twinkle ignores it. Rain's -0.06 on a 1080 page moves a drop 64.8 units to
  // the left.
  float drift;
  bool spin;
};

// Returns false and leaves out untouched for a kind without animation, so callers must test the
// result before reading out.
bool LookOf(LiveWallpaper kind, EffectLook& out) {
  switch (kind) {
    case LiveWallpaper::Rain:
      out = {"RainEffect",
             "Sprites/wallpaper_drop",
             Color::white().WithAlpha(0.5f),
             {40, 40},
             40,
             1.2f,
             Motion::Fall,
             -0.06f,
             false};
      return true;
    case LiveWallpaper::Leaf:
      out = {"LeafEffect",
             "Sprites/wallpaper_leaf",
             Color(1.f, 0.62f, 0.2f, 0.95f),
             {44, 44},
             14,
             8,
             Motion::Fall,
             0.2f,
             true};
      return true;
    case LiveWallpaper::Snow:
      out = {"SnowEffect",
             "Sprites/circle",
             Color::white().WithAlpha(0.85f),
             {16, 16},
             30,
             10,
             Motion::Fall,
             0.05f,
             false};
      return true;
    case LiveWallpaper::Fish:
      out = {"FishEffect",
             "Sprites/circle",
             Color::white().WithAlpha(0.35f),
             {22, 22},
             16,
             9,
             Motion::Rise,
             0.04f,
             false};
      return true;
    case LiveWallpaper::Night1:
    case LiveWallpaper::Night2:
    case LiveWallpaper::Night3:
      out = {"NightEffect",
             "Sprites/star",
             Style::kCoinGoldLight.WithAlpha(0.9f),
             {22, 22},
             18,
             4,
             Motion::Twinkle,
             0,
             false};
      return true;
    case LiveWallpaper::Desert:
      out = {"DesertEffect",
             "Sprites/circle",
             Style::kCoinGoldDark.WithAlpha(0.5f),
             {8, 8},
             30,
             3,
             Motion::Blow,
             -0.1f,
             false};
      return true;
    case LiveWallpaper::OtherStatic:
      return false;
  }
  // Reached for a value outside the enumerators. With no default label in the switch, compilers
  // can warn when a new kind has no case.
  return false;
}

constexpr float kPageWidth = 1080;

}  // namespace

// Reads the rect once, so a later resize does not move the shapes. A preview 540 wide gets scale
// 0.5, which turns a 40-unit drop into a 20-unit one.
void BgParticles::Start() {
  RectTransform* own = RectTransform::Of(*gameObject());
  const Vector2 area = own ? own->rect().size() : Vector2{kPageWidth, 1920};
  const float w = area.x, h = area.y;
  // A preview smaller than the page gets smaller shapes.
  const float scale = w > 0 ? w / kPageWidth : 1;
  const Vector2 shapeSize{size.x * scale, size.y * scale};
  const float sideways = drift * w;
  Random& rng = Random::Global();
  for (int i = 0; i < count; ++i) {
    SceneObject* shape = UiKit::Node("P" + std::to_string(i), gameObject(), shapeSize);
    Image* image = shape->AddComponent<Image>();
    image->SetSpritePath(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    RectTransform* rt = RectTransform::Of(*shape);
    if (spin) rt->SetLocalEulerAngles({0, 0, rng.Range(0.0f, 360.0f)});
    // The shapes stay inside the rect: they start and end half a shape within its edges.
    const float left = -w / 2 + shapeSize.x / 2, right = w / 2 - shapeSize.x / 2;
    const float bottom = -h / 2 + shapeSize.y / 2, top = h / 2 - shapeSize.y / 2;
    const float x = rng.Range(left, right);
    const float y = rng.Range(bottom, top);
    const float span = seconds * rng.Range(0.8f, 1.25f);
    // Keeps the drift inside the rect. For a leaf of 44 on a 1080 page the limits are -518 and
    // 518: from x = 400 a drift of 216 would reach 616 and is cut to 518. std::clamp needs left
    // not above right, so a shape must not be wider than the rect.
    const float endX = std::clamp(x + sideways, left, right);
    Tween t;
    switch (motion) {
      case Motion::Twinkle:
        // Stars get a y from 0 up to top, which keeps them in the upper half. The fade runs down
        // to alpha 0.1 and back, and the random delay keeps the stars out of step.
        rt->SetAnchoredPosition({x, rng.Range(0.0f, top)});
        t = DOFade(*image, 0.1f, span / 4)
                .SetLoops(-1, LoopType::kYoyo)
                .SetDelay(rng.Range(0.0f, span));
        break;
      case Motion::Rise:
        rt->SetAnchoredPosition({x, bottom});
        t = DOAnchorPos(*rt, {endX, top}, span).SetLoops(-1).SetDelay(rng.Range(0.0f, span));
        break;
      case Motion::Blow:
        // Blow crosses from the left edge to the right and uses the random y; the other motions
        // use the random x.
        rt->SetAnchoredPosition({left, y});
        t = DOAnchorPos(*rt, {right, std::clamp(y + drift * h, bottom, top)}, span)
                .SetLoops(-1)
                .SetDelay(rng.Range(0.0f, span));
        break;
      case Motion::Fall:
        rt->SetAnchoredPosition({x, top});
        t = DOAnchorPos(*rt, {endX, bottom}, span).SetLoops(-1).SetDelay(rng.Range(0.0f, span));
        break;
    }
    tweens_.push_back(LinkTo(t, *shape));
  }
}

// The tweens loop without end, so they would not finish by themselves; tweens_ holds their handles
// for this step.
void BgParticles::OnDestroy() {
  for (Tween& t : tweens_) {
    if (t.IsActive()) t.Kill();
  }
  tweens_.clear();
}

std::string LiveWallpaperView::EffectName(LiveWallpaper kind) {
  EffectLook look;
  return LookOf(kind, look) ? look.name : "";
}

LiveWallpaperView* LiveWallpaperView::Build(SceneObject* parent, Vector2 size, std::string name) {
  SceneObject* root = UiKit::Node(std::move(name), parent, size);
  auto* view = root->AddComponent<LiveWallpaperView>();
  // The picture sits on the root and the effect becomes a child of it. Raycasts are off so that
  // the background takes no taps.
  WebImage* image = root->AddComponent<WebImage>();
  image->SetRaycastTarget(false);
  view->picture = Ref<WebImage>(image);
  return view;
}

// A web address takes precedence over the local sprite; without one, the web sprite is reset
// before the local path is set.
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
  // A change of picture alone leaves the running animation untouched. The effect is set up again
  // if the kind differs or its object is gone; a kind without animation needs none. Going from
  // Night1 to Night2 rebuilds it, although both have the same look.
  if (kind_ == look.live && (effect.get() || EffectName(kind_).empty())) return;
  kind_ = look.live;
  SetUpEffect();
}

void LiveWallpaperView::SetUpEffect() {
  if (SceneObject* old = effect.get()) SceneObject::Destroy(old);
  // Cleared before the early return below, so a kind without animation leaves no reference to the
  // destroyed object.
  effect = nullptr;
  EffectLook look;
  if (!LookOf(kind_, look)) return;
  SceneObject* object = UiKit::Node(look.name, gameObject());
  UiKit::Stretch(object);
  BgParticles* particles = object->AddComponent<BgParticles>();
  particles->sprite = look.sprite;
  particles->color = look.color;
  particles->size = look.size;
  particles->count = look.count;
  particles->seconds = look.seconds;
  particles->motion = look.motion;
  particles->drift = look.drift;
  particles->spin = look.spin;
  effect = Ref<SceneObject>(object);
}

}  // namespace qv
