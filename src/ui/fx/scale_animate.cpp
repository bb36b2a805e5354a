#include "ui/fx/scale_animate.h"

#include <cmath>

#include "engine/scene/time.h"

namespace qv {
namespace {

// One step of a value bouncing between lo and hi; turns the speed round at either bound.
float Bounce(float value, float lo, float hi, float& speed, float dt) {
  value += dt * speed;
  if (value >= hi) {
    value = hi;
    speed = -std::fabs(speed);
  } else if (value <= lo) {
    value = lo;
    speed = std::fabs(speed);
  }
  return value;
}

}  // namespace

void ScaleAnimate::Awake() {
  if (!targetTransform) targetTransform = RectTransform::Of(*this);
}

void ScaleAnimate::Update() {
  if (!isRunning) return;
  RectTransform* rt = targetTransform.get();
  if (!rt) return;
  const float dt = Time::deltaTime();
  Vector3 s = rt->localScale();
  s.x = Bounce(s.x, minScaleX, maxScaleX, scaleSpeedX, dt);
  s.y = Bounce(s.y, minScaleY, maxScaleY, scaleSpeedY, dt);
  rt->SetLocalScale(s);
}

}  // namespace qv
