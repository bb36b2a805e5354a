#pragma once
// Keeps the visible width at 10.8 world units on every screen: when created, the camera's
// orthographic size becomes 0.5625 / (width / height) * 9.6 (9.6 on a 9:16 screen).
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Camera;

class ResizeCamera : public Component {
 public:
  static constexpr float kReferenceAspect = 0.5625f;
  static constexpr float kReferenceSize = 9.6f;

  Ref<Camera> camera;  // the camera on the same object when not set

  static float SizeFor(float screen_width, float screen_height);

  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
