#pragma once
// Spins a rect about one of its own axes at `speed` degrees per second while running.
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

enum class RotateAxis { X = 0, Y = 1, Z = 2 };

class RotateAnimate : public Component {
 public:
  TransformRef<RectTransform> targetTransform;  // its own rect when not set up
  RotateAxis axis = RotateAxis::Z;
  float speed = 45;  // degrees per second
  bool isRunning = false;

  void Run() { isRunning = true; }
  void Stop() { isRunning = false; }

  void Awake() override;
  void Update() override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override { targetTransform.Remap(map); }
};

}  // namespace qv
