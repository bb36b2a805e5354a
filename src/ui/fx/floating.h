#pragma once
// Floats an object up and down along a designed curve, on the physics step: world position =
// origin + (0, scale * curve(time), 0). Run restarts the curve at startTime; Stop keeps the place.
#include "engine/fx/animation_curve.h"
#include "engine/scene/component.h"
#include "engine/util/math_types.h"

namespace qv {

class Floating : public Component {
 public:
  AnimationCurve animationCurve;
  float scale = 1;
  bool isRunning = false;
  float startTime = 0;
  float time = 0;
  Vector3 originPosition;

  void Run();
  void Stop() { isRunning = false; }

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace qv
