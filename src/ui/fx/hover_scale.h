#pragma once
// Grows a control by 10 % while the pointer is over it.
#include <memory>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"

namespace qv {

class HoverScale : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  static constexpr float kDuration = 0.1f;
  static constexpr float kHoverScale = 1.1f;

  HoverScale() = default;
  HoverScale(const HoverScale& other)
      : IEventSystemHandler(), Component(other), IPointerEnterHandler(), IPointerExitHandler() {}

  // Switched off while grown: back to 1 (no exit comes for an object that is gone).
  void OnDisable() override;
  void OnDestroy() override { tween_.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 private:
  Tween tween_;
  bool hovered_ = false;
};

}  // namespace qv
