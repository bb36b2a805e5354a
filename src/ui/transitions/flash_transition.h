#pragma once
// The flash effect: a full-screen black image fading in (0.16 s) and out (0.16 s) on unscaled
// time, so it also runs while the game is paused. Its owner destroys it.
#include "core/scenes/transition_base.h"
#include "engine/scene/ref.h"

namespace qv {

class Image;

class FlashTransition : public TransitionBase {
 public:
  static constexpr float kFadeTime = 0.16f;

  Ref<Image> targetImage;

  void OnEnter() override;
  void OnExit() override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
