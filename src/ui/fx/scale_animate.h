#pragma once
// Scale that bounces between its bounds on x and on y independently while running (z untouched);
// Stop keeps the current values and directions.
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class ScaleAnimate : public Component {
 public:
  TransformRef<RectTransform> targetTransform;  // its own rect when not set up
  float minScaleX = 0, maxScaleX = 1, scaleSpeedX = 0.3f;
  float minScaleY = 0, maxScaleY = 1, scaleSpeedY = 0.3f;
  bool isRunning = false;

  void Run() { isRunning = true; }
  void Stop() { isRunning = false; }

  void Awake() override;
  void Update() override;
};

}  // namespace qv
