#pragma once
// A value between minValue and maxValue picked by dragging along the slider. The fill rect
// stretches from the start to the value (a filled Image on it gets its fillAmount set instead) and
// the handle rect sits at the value; both are placed by their anchors inside their parents, and the
// handle's parent (else the fill's parent) is the area the pointer is measured against.
//
// A press on the track jumps to the pointer; a press on the handle keeps the grip offset, so the
// handle does not jump. Dragging starts at once (no drag threshold). Values are clamped and, with
// wholeNumbers, rounded; onValueChanged(value) runs only when the value changes.
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "engine/util/math_types.h"

namespace qv {

class Camera;
class RectTransform;
class SceneObject;

enum class SliderDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_numbers_; }
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 between min and max (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* rect);

  UiEvent<float>& onValueChanged() { return on_value_changed_; }

  // Re-places fill and handle (after their parents changed, for instance).
  void UpdateVisuals();

  void OnEnable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnCloned(const CloneMap& map) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  int axis() const;
  bool reversed() const;
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateDrag(Vector2 screen, const Camera* camera);
  RectTransform* ClickRect() const;

  float min_ = 0;
  float max_ = 1;
  bool whole_numbers_ = false;
  float value_ = 0;
  SliderDirection direction_ = SliderDirection::kLeftToRight;
  Ref<SceneObject> fill_;  // objects of the fill and handle rects
  Ref<SceneObject> handle_;
  Vector2 grip_offset_;
  UiEvent<float> on_value_changed_;
};

}  // namespace qv
