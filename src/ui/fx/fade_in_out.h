#pragma once
// A text that flashes in and goes away: invisible when created, it fades and scales in on its
// first frame, holds briefly, and its object is switched off kLifetime after the start.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/text.h"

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
