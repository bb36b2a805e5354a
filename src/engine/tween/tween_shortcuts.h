#pragma once
// Tween shortcuts for what the game animates: transforms, rect transforms, graphics, canvas
// groups, audio sources, scroll positions and texts.
//
// Every shortcut
//  - reads its start value when the tween starts (not when it is made),
//  - is linked to the object that owns its target: once that object is destroyed, or deactivated
//    after the tween was made, the tween is killed without OnComplete (OnKill still runs), and
//  - has the target itself (the Transform, or the component) as its tween target, so
//    DOKill(*transform) / TweenManager::KillTarget(image) stops every tween on it.
//
//   DOScale(rt, 1.2f, 0.1f).SetLoops(2, LoopType::kYoyo);
//   DOFade(*group, 0, 0.25f).OnComplete([=] { ... });
//
// Shortcuts install the tween frame hooks (tween_frame_hook.h) on first use.
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_path.h"
#include "engine/util/math_types.h"

namespace qv {

class AudioSource;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;

// ---- Links and targets ----

// Links a tween made by hand (To, Sequence ...) to an owner the same way the shortcuts do.
Tween LinkTo(Tween tween, const SceneObject& owner);
// Also stops when this component is destroyed.
Tween LinkTo(Tween tween, const Component& owner);

// The tween target the shortcuts use for a transform / component.
inline const void* TweenTarget(const Transform& t) { return &t; }
inline const void* TweenTarget(const Component& c) { return &c; }

// Kills every tween whose target is this transform / component; with `complete` they first run
// to their end. Returns how many were killed.
int DOKill(const Transform& target, bool complete = false);
int DOKill(const Component& target, bool complete = false);
bool IsTweening(const Transform& target);
bool IsTweening(const Component& target);

// ---- Transform: position ----

Tween DOMove(Transform& t, Vector3 end, float duration);
Tween DOMoveX(Transform& t, float end, float duration);
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOLocalMove(Transform& t, Vector3 end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);

// Relative moves that add up with other blendable tweens on the same transform.
Tween DOBlendableMoveBy(Transform& t, Vector3 by, float duration);
Tween DOBlendableLocalMoveBy(Transform& t, Vector3 by, float duration);

// ---- Transform: scale (local) ----

Tween DOScale(Transform& t, float end, float duration);  // all three axes
Tween DOScale(Transform& t, Vector3 end, float duration);
Tween DOScaleX(Transform& t, float end, float duration);
Tween DOScaleY(Transform& t, float end, float duration);
Tween DOBlendableScaleBy(Transform& t, Vector3 by, float duration);

// ---- Transform: rotation (Euler degrees) ----

enum class RotateMode {
  kFast,           // to the end angles the short way round (never more than 180 per axis)
  kFastBeyond360,  // from the current angles to exactly the end angles (720 spins twice)
  kWorldAxisAdd,   // the end is added to the current angles, full turns included
  kLocalAxisAdd,   // the same (one rotation axis that matters in 2D)
};

Tween DORotate(Transform& t, Vector3 end, float duration, RotateMode mode = RotateMode::kFast);
Tween DOLocalRotate(Transform& t, Vector3 end, float duration, RotateMode mode = RotateMode::kFast);
Tween DOBlendableRotateBy(Transform& t, Vector3 by, float duration);

// ---- Transform: punch and shake (local values; they end where they started) ----

Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
// A float strength shakes x and y (position, scale) or z (rotation).
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fade_out = true);
Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fade_out = true);
Tween DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fade_out = true);
Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fade_out = true);
Tween DOShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90, bool fade_out = true);
Tween DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90, bool fade_out = true);

// ---- Transform: paths (constant speed along the path's length) ----

Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float duration,
             PathType type = PathType::kLinear, int resolution = 10);
Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::kLinear, int resolution = 10);

// ---- RectTransform ----

Tween DOAnchorPos(RectTransform& rt, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform& rt, float end, float duration);
Tween DOAnchorPosY(RectTransform& rt, float end, float duration);
Tween DOSizeDelta(RectTransform& rt, Vector2 end, float duration);
Tween DOPunchAnchorPos(RectTransform& rt, Vector2 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
Tween DOShakeAnchorPos(RectTransform& rt, float duration, float strength = 100, int vibrato = 10,
                       float randomness = 90, bool fade_out = true);

// ---- Graphics (Image, RawImage, Text, SkeletonGraphic ...) and canvas groups ----

Tween DOFade(Graphic& g, float end_alpha, float duration);
Tween DOColor(Graphic& g, Color end, float duration);  // alpha included
Tween DOFade(CanvasGroup& group, float end_alpha, float duration);
Tween DOFillAmount(Image& image, float end, float duration);
// Types `text` into the Text from empty (typewriter); with `rich_text` tags appear whole.
Tween DOText(Text& text, std::string end, float duration, bool rich_text = true);

// ---- Audio ----

// The source's volume.
Tween DOFade(AudioSource& source, float end_volume, float duration);
Tween DOVolume(AudioSource& source, float end_volume, float duration);

// ---- Scroll positions and other values owned by a component ----

// A float read and written through accessors, linked to `owner` and targeting it.
Tween DOFloat(Component& owner, std::function<float()> getter, std::function<void(float)> setter,
              float end, float duration);

template <class S>
concept VerticalScrollable = std::derived_from<S, Component> && requires(S& s, float v) {
  { s.verticalNormalizedPosition() } -> std::convertible_to<float>;
  s.SetVerticalNormalizedPosition(v);
};
template <class S>
concept HorizontalScrollable = std::derived_from<S, Component> && requires(S& s, float v) {
  { s.horizontalNormalizedPosition() } -> std::convertible_to<float>;
  s.SetHorizontalNormalizedPosition(v);
};

// Any scroll view with normalised position accessors (ScrollRect).
template <VerticalScrollable S>
Tween DOVerticalNormalizedPos(S& scroll, float end, float duration) {
  Ref<S> ref(&scroll);
  return DOFloat(
      scroll, [ref] { return ref ? static_cast<float>(ref->verticalNormalizedPosition()) : 0.f; },
      [ref](float v) {
        if (ref) ref->SetVerticalNormalizedPosition(v);
      },
      end, duration);
}
template <HorizontalScrollable S>
Tween DOHorizontalNormalizedPos(S& scroll, float end, float duration) {
  Ref<S> ref(&scroll);
  return DOFloat(
      scroll, [ref] { return ref ? static_cast<float>(ref->horizontalNormalizedPosition()) : 0.f; },
      [ref](float v) {
        if (ref) ref->SetHorizontalNormalizedPosition(v);
      },
      end, duration);
}
// The same through explicit accessors.
inline Tween DOVerticalNormalizedPos(Component& owner, std::function<float()> getter,
                                     std::function<void(float)> setter, float end, float duration) {
  return DOFloat(owner, std::move(getter), std::move(setter), end, duration);
}
inline Tween DOHorizontalNormalizedPos(Component& owner, std::function<float()> getter,
                                       std::function<void(float)> setter, float end,
                                       float duration) {
  return DOFloat(owner, std::move(getter), std::move(setter), end, duration);
}

}  // namespace qv
