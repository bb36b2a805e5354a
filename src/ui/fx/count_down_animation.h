#pragma once
// A ticking countdown pointer: every second it snaps a quarter turn clockwise and shakes. Runs by
// itself from its first frame until destroyed.
#include "engine/scene/component.h"
#include "engine/scene/task.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class CountDownAnimation : public Component {
 public:
  TransformRef<RectTransform> pointer;
  TaskHandle mainCor;

  void Start() override;
  void OnDestroy() override;

 private:
  Task LoopRotate();
};

}  // namespace qv
