#pragma once
// Turns its transform about its forward direction at `speed` degrees per second, every frame while
// active (the default is 75 degrees per second clockwise).
#include "engine/scene/component.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Rotate : public Component {
 public:
  TransformRef<> myTransform;  // its own when not set up
  float speed = -75;

  void Awake() override;
  void Update() override;
};

}  // namespace qv
