#pragma once
// Scales its object along a designed curve every frame: scale = (s, s, 1) with
// s = scale * curve(time). Run restarts the curve at startTime; Stop keeps the size.
#include "engine/fx/animation_curve.h"
#include "engine/scene/component.h"

namespace qv {

class ScaleAnimate2D : public Component {
 public:
  AnimationCurve animationCurve;
  float scale = 1;
  bool isRunning = false;
  float startTime = 0;
  float time = 0;

  void Run();
  void Stop() { isRunning = false; }

  void Update() override;
};

}  // namespace qv
