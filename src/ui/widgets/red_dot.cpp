/*
 * Drives the badge's two animations in sequence: Awake starts the pop-in, and its completion
 * builds the looping wiggle. Until then `wiggle_` has no node, so enabling and disabling leave the
 * pop-in alone. Both tweens are linked to the component's life and killed in OnDestroy.
 */
#include "ui/widgets/red_dot.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"

namespace qv {
namespace {

// The angle in (-180, 180].
float Wrap(float degrees) {
  // fmod keeps the sign of its input, so both ends need folding: 350 becomes -10 and -190 becomes
  // 170.
  float a = std::fmod(degrees, 360.f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

// Turns the badge's world angle to `to` degrees, the shortest way.
Tween TurnTo(const Ref<SceneObject>& badge, float to, float seconds) {
  // Without the wrap, a badge at -10 that reads as 350 would turn almost a full circle to reach 5.
  return To([badge] { return badge ? Wrap(badge->transform().eulerAngles().z) : 0.f; },
            [badge](float z) {
              if (badge) badge->transform().SetEulerAngles(Vector3(0, 0, z));
            },
            to, seconds);
}

}  // namespace

void RedDot::Awake() {
  badge_ = Ref<SceneObject>(gameObject());
  // The set-up scale must be read before it is zeroed, as it is the target of the pop-in.
  scale_ = transform().localScale();
  transform().SetLocalScale(Vector3(0, 0, 0));
  Ref<SceneObject> badge = badge_;
  Ref<RedDot> self(this);
  // Linked to the badge's life only: hiding it during the pop-in must not leave it at size 0.
  pop_ = To([badge] { return badge ? badge->transform().localScale() : Vector3(); },
            [badge](Vector3 s) {
              if (badge) badge->transform().SetLocalScale(s);
            },
            scale_, kPopSeconds);
  pop_.SetDelay(kPopDelay).SetEase(Ease::kOutElastic).SetLink([self] { return self.alive(); });
  pop_.OnComplete([self] {
    if (self) self->BuildWiggle();
  });
}

void RedDot::BuildWiggle() {
  wiggle_ = Sequence::Create();
  wiggle_.AppendInterval(0.5f);
  wiggle_.Append(TurnTo(badge_, 15, 0.15f));
  wiggle_.Append(TurnTo(badge_, -10, 0.2f));
  wiggle_.Append(TurnTo(badge_, 5, 0.15f));
  wiggle_.Append(TurnTo(badge_, 0, 0.05f));
  wiggle_.AppendInterval(5.5f);
  wiggle_.SetLoops(kInfiniteLoops);
  wiggle_.SetLink([self = Ref<RedDot>(this)] { return self.alive(); });
  // The pop-in can finish while the badge is hidden, after OnDisable has already passed with
  // nothing to pause.
  if (!isActiveAndEnabled()) wiggle_.Pause();
}

void RedDot::OnEnable() {
  if (wiggle_.node()) wiggle_.Restart();
}

void RedDot::OnDisable() {
  if (wiggle_.node()) wiggle_.Pause();
}

void RedDot::OnDestroy() {
  pop_.Kill();
  wiggle_.Kill();
}

}  // namespace qv
