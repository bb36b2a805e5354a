#pragma once
// Slides a panel in from the left with an overshoot (Show) and back out (Dismiss). The resting x
// is the anchored x when created.
#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class BounceLeftAnim : public Component {
 public:
  float length = 190;
  float distance = 30;
  float delayTime = 0.4f;
  float originX = 0;
  TransformRef<RectTransform> targetRect;

  void Show();
  void Dismiss(std::function<void()> callback = nullptr);

  void Awake() override;
};

}  // namespace qv
