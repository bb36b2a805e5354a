#pragma once
// Press scaling on real time: grows the control by 10 % while pressed, whatever the control's state
// and even while the game is paused by time scale.
#include <memory>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/util/math_types.h"

namespace qv {

class ScaleOnPressedEffect : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerExitHandler {
 public:
  static constexpr float kDuration = 0.1f;
  static constexpr float kPressedFactor = 1.1f;

  // The local scale when created.
  Vector3 scale = Vector3::one();

  ScaleOnPressedEffect() = default;
  ScaleOnPressedEffect(const ScaleOnPressedEffect& other)
      : IEventSystemHandler(),
        Component(other),
        IPointerDownHandler(),
        IPointerUpHandler(),
        IPointerExitHandler() {}

  void Awake() override;
  // Switched off mid-tween: its resting scale at once (the tween would stop where it is).
  void OnDisable() override;
  void OnDestroy() override { tween_.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 private:
  void ScaleTo(Vector3 to);
  Tween tween_;
};

}  // namespace qv
