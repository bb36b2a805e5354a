/*
 * Enter and exit share one tween, so leaving mid-growth shrinks from the current scale.
 */
#include "ui/fx/hover_scale.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void HoverScale::OnDisable() {
  // A control that is neither hovered nor animating keeps whatever scale it has.
  if (!hovered_ && !tween_.IsActive()) return;
  hovered_ = false;
  tween_.Kill();
  transform().SetLocalScale(Vector3::one());
}

void HoverScale::OnPointerEnter(PointerEventData& /*data*/) {
  hovered_ = true;
  tween_.Kill();
  tween_ = DOScale(transform(), kHoverScale, kDuration);
}

void HoverScale::OnPointerExit(PointerEventData& /*data*/) {
  hovered_ = false;
  tween_.Kill();
  tween_ = DOScale(transform(), 1, kDuration);
}

}  // namespace qv
