#pragma once
// Pops an object in: scale 0 when created; on its first frame, after delayTime, it grows past its
// size by 10 % and settles (0.9 s in all with the defaults).
#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class PopAnim : public Component {
 public:
  float duration = 0.2f;
  float delayTime = 0.4f;
  float startScale = 0;
  float scaleValue = 1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { sequence_.Kill(); }

 private:
  Sequence sequence_;
};

}  // namespace qv
