#pragma once
// The mirror of BounceLeftAnim: slides in from the right (Show) and back out to the right
// (Dismiss). Each new movement kills the previous one, so a second Show starts over from the
// right edge.
#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tween_sequence.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class BounceRightAnim : public Component {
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
};

}  // namespace qv
