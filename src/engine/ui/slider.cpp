/*
 * Turns pointer positions into a stored value and that value back into anchors. Presses and drags
 * meet in UpdateDrag, which reduces the pointer to a 0..1 ratio and passes it through
 * SetNormalizedValue to Set, where clamping, placement and notification happen. The fill and
 * handle are kept as object references and looked up at each use, so a missing one is skipped.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

RectTransform* RectOf(const Ref<SceneObject>& object) {
  SceneObject* o = object.get();
  return o ? RectTransform::Of(*o) : nullptr;
}

RectTransform* ParentRect(const RectTransform* rect) {
  if (!rect) return nullptr;
  SceneObject* parent = rect->object().parent();
  return parent ? RectTransform::Of(*parent) : nullptr;
}

void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float GetAxis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* Slider::fillRect() const { return RectOf(fill_); }
RectTransform* Slider::handleRect() const { return RectOf(handle_); }

// The bound changes first because Set clamps value_ against it. UpdateVisuals runs even if value_
// stays the same: 5 in 0..10 sits at 0.5, but in -10..10 at 0.75.
void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_numbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Approximately(min_, max_)) return 0;
  return Clamp01(InverseLerp(min_, max_, value_));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, Clamp01(n))); }

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect ? &rect->object() : nullptr;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect ? &rect->object() : nullptr;
  UpdateVisuals();
}

int Slider::axis() const {
  return direction_ == SliderDirection::kLeftToRight || direction_ == SliderDirection::kRightToLeft
             ? 0
             : 1;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::kRightToLeft || direction_ == SliderDirection::kTopToBottom;
}

float Slider::ClampValue(float v) const {
  // NaN and infinity fall back to min_, since std::clamp cannot order a NaN. It also needs lo <=
  // hi, while min_ may be above max_.
  if (!std::isfinite(v)) v = min_;
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_numbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float clamped = ClampValue(v);
  // Compared after clamping and rounding, so a drag from 4.1 to 4.3 with whole numbers stays at 4
  // and runs no listener.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) on_value_changed_.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect()) {
    Vector2 min(0, 0), max(1, 1);
    Image* image = fill->object().GetComponent<Image>();
    // A filled image shows the value by its fill amount, so its rect keeps the full 0..1 anchors.
    if (image && image->type() == Image::Type::kFilled) {
      image->SetFillAmount(n);
    } else if (reversed()) {
      // Reversed, the fill grows from the far end: n = 0.25 spans 0.75..1.
      SetAxis(min, a, 1 - n);
    } else {
      SetAxis(max, a, n);
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect()) {
    Vector2 min(0, 0), max(1, 1);
    float at = reversed() ? 1 - n : n;
    // Both anchors share one point on the slider's axis and still span the parent across it.
    SetAxis(min, a, at);
    SetAxis(max, a, at);
    handle->SetAnchors(min, max);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly rather than through Set, so enabling clamps without running listeners.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

RectTransform* Slider::ClickRect() const {
  if (RectTransform* r = ParentRect(handleRect())) return r;
  return ParentRect(fillRect());
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  // Cleared first so that the grip of an earlier press does not shift a press on the track.
  grip_offset_ = Vector2();
  const Camera* cam = data.pressEventCamera();
  RectTransform* handle = handleRect();
  Vector2 local;
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, data.position, cam) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, data.position, cam,
                                                               &local)) {
    // Grabbing the handle: keep where it was grabbed so it does not jump under the pointer.
    grip_offset_ = local - handle->rect().center();
  } else {
    UpdateDrag(data.position, cam);
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
  if (!IsInteractable()) return;
  UpdateDrag(data.position, data.pressEventCamera());
}

void Slider::UpdateDrag(Vector2 screen, const Camera* camera) {
  RectTransform* area = ClickRect();
  if (!area) return;
  Rect r = area->rect();
  float length = GetAxis(r.size(), axis());
  // Written as a negation so that a NaN length is rejected along with zero.
  if (!(length > 0)) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, camera, &local)) {
    return;
  }
  // A pointer 90 into an area 200 long, with a grip of 10, gives 80 / 200 = 0.4, or 0.6 when
  // reversed.
  local = local - r.min() - grip_offset_;
  float ratio = Clamp01(GetAxis(local, axis()) / length);
  SetNormalizedValue(reversed() ? 1 - ratio : ratio);
}

void Slider::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  // The copy begins with the source's references; unmapped, it would move the source's fill and
  // handle.
  fill_ = map.Map(fill_);
  handle_ = map.Map(handle_);
  on_value_changed_.Remap(map);
}

}  // namespace qv
