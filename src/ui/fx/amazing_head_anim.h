#pragma once
// A bobbing head: dips `distance` units and rises while tilting `angle` degrees and back, forever,
// after a start delay. Runs by itself from its first frame.
#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class AmazingHeadAnim : public Component {
 public:
  float distance = 12;
  float angle = 5;  // degrees
  float duration = 0.8f;
  float delay = 0;
  // The local y and rotation when created.
  float originY = 0;
  Vector3 originEuler;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { sequence_.Kill(); }

 private:
  Sequence sequence_;
};

}  // namespace qv
