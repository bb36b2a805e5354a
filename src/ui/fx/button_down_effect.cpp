/*
 * Turns pointer events into scale tweens around the resting scale that Awake captures. Down and up
 * set and clear the press, while enter and exit change only the scale during one. Animated changes
 * go through ScaleTo, which kills the previous tween so that two never compete.
 */
#include "ui/fx/button_down_effect.h"

#include "engine/tween/tween_shortcuts.h"
#include "ui/audio/sound_helper.h"

namespace qv {

// The tween, press state and captured scales are left at their defaults, so a copy made mid-press
// does not start out pressed.
ButtonDownEffect::ButtonDownEffect(const ButtonDownEffect& other)
    : IEventSystemHandler(),
      Component(other),
      IPointerDownHandler(),
      IPointerUpHandler(),
      IPointerEnterHandler(),
      IPointerExitHandler(),
      isPlayPressSound(other.isPlayPressSound),
      isZoomIn(other.isZoomIn),
      isPlaySound(other.isPlaySound),
      zoomInScale(other.zoomInScale),
      zoomOutScale(other.zoomOutScale) {}

void ButtonDownEffect::Awake() {
  normal_scale_ = transform().localScale();
  button_ = GetComponent<Button>();
}

void ButtonDownEffect::OnDisable() {
  // The tween is tested as well because the return to normal can still be running after the press
  // has ended.
  if (!tween_.IsActive() && !pressed_) return;
  tween_.Kill();
  pressed_ = false;
  transform().SetLocalScale(normal_scale_);
}

void ButtonDownEffect::OnDestroy() { tween_.Kill(); }

bool ButtonDownEffect::Active() const {
  Button* b = button_.get();
  return b && b->IsInteractable();
}

void ButtonDownEffect::ScaleTo(Vector3 scale) {
  tween_.Kill();
  tween_ = DOScale(transform(), scale, kDuration);
}

void ButtonDownEffect::TakePressedScale() {
  // Multiplies per component, so a control resting at 2 shrinks to 1.8 with the default 0.9.
  pressed_scale_ = Vector3::Scale(normal_scale_, isZoomIn ? zoomInScale : zoomOutScale);
  ScaleTo(pressed_scale_);
  if (isZoomIn) object().SetAsLastSibling();  // drawn above its siblings while it is big
}

void ButtonDownEffect::OnPointerDown(PointerEventData& /*data*/) {
  if (!Active()) return;
  pressed_ = true;
  TakePressedScale();
}

void ButtonDownEffect::OnPointerUp(PointerEventData& /*data*/) {
  if (!Active()) return;
  pressed_ = false;
  ScaleTo(normal_scale_);
  if (isPlayPressSound && isPlaySound) SoundHelper::Button();
}

void ButtonDownEffect::OnPointerEnter(PointerEventData& /*data*/) {
  if (!Active() || !pressed_) return;
  TakePressedScale();
}

void ButtonDownEffect::OnPointerExit(PointerEventData& /*data*/) {
  if (!Active() || !pressed_) return;
  ScaleTo(normal_scale_);  // the press itself stays in progress
}

}  // namespace qv
