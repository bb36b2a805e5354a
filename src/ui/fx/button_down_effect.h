#pragma once
// Press scaling for a control that carries a button: shrinks (or, zooming in, grows and comes to
// the front) while pressed, and plays the "Button" sound on release when asked. Reacts only while
// the button is interactable; drag out and the control returns to normal, drag back in and it
// takes the pressed scale again.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/util/math_types.h"

namespace qv {

class ButtonDownEffect : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerEnterHandler,
                         public IPointerExitHandler {
 public:
  static constexpr float kDuration = 0.1f;

  bool isPlayPressSound = false;
  bool isZoomIn = false;
  bool isPlaySound = true;
  Vector3 zoomInScale{1.5f, 1.5f, 1.5f};
  Vector3 zoomOutScale{0.9f, 0.9f, 0.9f};

  ButtonDownEffect() = default;
  // Copies the settings only; the copy reads its own scale and button when it wakes.
  ButtonDownEffect(const ButtonDownEffect& other);

  bool pressed() const { return pressed_; }
  Vector3 normalScale() const { return normal_scale_; }
  Vector3 pressedScale() const { return pressed_scale_; }

  void Awake() override;
  // Switched off mid-press (a dialog closing on the click): back to the normal scale, press over.
  // Its tweens would otherwise stop where they are and the control would come back shrunk.
  void OnDisable() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 private:
  bool Active() const;
  void ScaleTo(Vector3 scale);
  void TakePressedScale();

  bool pressed_ = false;
  Tween tween_;
  Vector3 normal_scale_ = Vector3::one();
  Vector3 pressed_scale_ = Vector3::one();
  Ref<Button> button_;
};

}  // namespace qv
