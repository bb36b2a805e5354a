#pragma once
// Slides a panel in from one side with an overshoot (Show) and back out to that side (Dismiss).
// The resting x is the anchored x when created. Each new movement kills the previous one, so a
// second Show starts over from the edge.
#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class BounceAnim : public Component {
 public:
  float length = 190;
  float distance = 30;
  float delayTime = 0.4f;
  float originX = 0;
  TransformRef<RectTransform> targetRect;
  Sequence showSequence;

  void Show();
  void Dismiss(std::function<void()> callback = nullptr);

  void Awake() override;
  void OnDestroy() override { showSequence.Kill(); }

 protected:
  // -1: comes from and leaves to the left; +1: the right.
  explicit BounceAnim(float side) : side_(side) {}

 private:
  float side_;
};

class BounceLeftAnim : public BounceAnim {
 public:
  BounceLeftAnim() : BounceAnim(-1) {}
};

class BounceRightAnim : public BounceAnim {
 public:
  BounceRightAnim() : BounceAnim(1) {}
};

}  // namespace qv
