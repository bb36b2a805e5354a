#pragma once
// A text that flashes in and goes away: invisible when created; on its first frame it fades in
// over 0.1 s while its scale runs to (1, 1, 0) over 0.2 s, holds, and its object is switched off
// 0.55 s later.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class FadeInOut : public Component {
 public:
  static constexpr float kLifetime = 0.55f;

  Ref<Text> targetText;  // its own text when not set up

  void Awake() override;
  void Start() override;
  void OnDestroy() override { sequence_.Kill(); }

 private:
  Sequence sequence_;
};

}  // namespace qv
