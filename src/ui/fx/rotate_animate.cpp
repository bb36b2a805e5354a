/*
 * Adds speed times the frame's delta time to the chosen local Euler angle while running, so at 45
 * degrees per second a 0.02 s frame turns the rect by 0.9 degrees.
 */
#include "ui/fx/rotate_animate.h"

#include "engine/scene/time.h"

namespace qv {

void RotateAnimate::Awake() {
  if (!targetTransform) targetTransform = RectTransform::Of(*this);
}

void RotateAnimate::Update() {
  if (!isRunning) return;
  RectTransform* rt = targetTransform.get();
  if (!rt) return;
  const float step = speed * Time::deltaTime();
  Vector3 e = rt->localEulerAngles();
  switch (axis) {
    case RotateAxis::X:
      e.x += step;
      break;
    case RotateAxis::Y:
      e.y += step;
      break;
    case RotateAxis::Z:
      e.z += step;
      break;
  }
  rt->SetLocalEulerAngles(e);
}

}  // namespace qv
