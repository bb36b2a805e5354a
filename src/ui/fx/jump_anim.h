#pragma once
// Two quick hops up and down, then a rest, forever (1.3 s a round with the defaults). Starts on
// its first frame from the local y it had when created.
#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class JumpAnim : public Component {
 public:
  float distance = 20;
  float duration = 0.2f;
  float interval = 0.5f;
  float originY = 0;

  void Awake() override { originY = transform().localPosition().y; }
  void Start() override;
  void OnDestroy() override { sequence_.Kill(); }

 private:
  Sequence sequence_;
};

}  // namespace qv
