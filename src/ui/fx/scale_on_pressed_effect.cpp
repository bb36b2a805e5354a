/*
 * Each pointer event swaps the running tween for one towards either the enlarged size or the
 * resting scale that Awake recorded.
 */
#include "ui/fx/scale_on_pressed_effect.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void ScaleOnPressedEffect::Awake() { scale = transform().localScale(); }

void ScaleOnPressedEffect::OnDisable() {
  if (!tween_.IsActive()) return;
  tween_.Kill();
  transform().SetLocalScale(scale);
}

void ScaleOnPressedEffect::ScaleTo(Vector3 to) {
  // Two live tweens would both write the scale, so the old one has to end first.
  tween_.Kill();
  tween_ = DOScale(transform(), to, kDuration).SetUpdate(UpdateType::kUnscaled);
}

void ScaleOnPressedEffect::OnPointerDown(PointerEventData& /*data*/) {
  ScaleTo(scale * kPressedFactor);
}

void ScaleOnPressedEffect::OnPointerUp(PointerEventData& /*data*/) { ScaleTo(scale); }

void ScaleOnPressedEffect::OnPointerExit(PointerEventData& /*data*/) { ScaleTo(scale); }

}  // namespace qv
