/*
 * Moves a content rect under a viewport by rewriting its anchoredPosition in answer to drags,
 * wheel steps, normalized positions and leftover speed. Drag handlers place the content directly
 * while LateUpdate measures the speed this gives; once the drag ends, LateUpdate uses that speed
 * to coast, or springs the content back to the edge. Corrections come from CalculateOffset, which
 * reads the cached view and content bounds, so UpdateBounds has to run before it whenever a rect
 * may have changed. LateUpdate finally compares the bounds and position with the last recorded
 * ones and raises the change event.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content goes when pulled `over` units past an edge: less and less per unit, never
// more than the viewport's size.
float RubberDelta(float over, float view_size) {
  // Written as a negated test so that a NaN size returns 0 too, as does an empty view; the
  // division below needs a positive size.
  if (!(view_size > 0)) return 0;
  float sign = over < 0 ? -1.f : 1.f;
  // With a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43 units; the result
  // nears 200 however far the pull goes.
  return (1 - 1 / (std::fabs(over) * 0.55f / view_size + 1)) * view_size * sign;
}

// Critically damped spring towards `target` reaching it in about `smooth_time` (the usual
// closed-form approximation); updates `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  // Keeps the division below finite. dt has to be above zero as well, because the overshoot branch
  // divides by it.
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2 / smooth_time;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0) == (out > target)) {
    // Landing exactly on the target makes the velocity below zero, so the spring stops there. This
    // branch is also taken when current already equals target and the step would not go above it.
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

RectTransform* RectOf(const Ref<SceneObject>& o) {
  SceneObject* obj = o.get();
  return obj ? RectTransform::Of(*obj) : nullptr;
}

}  // namespace

RectTransform* ScrollRect::content() const { return RectOf(content_); }

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content ? &content->object() : nullptr;
  // Forgets the recorded state, so the next LateUpdate records the new content without raising the
  // change event for the swap.
  has_prev_ = false;
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = RectOf(viewport_)) return v;
  return gameObject() ? RectTransform::Of(*gameObject()) : nullptr;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport ? &viewport->object() : nullptr;
  has_prev_ = false;
}

// Handlers that pass this check use content() without testing it for nullptr again.
bool ScrollRect::IsActive() const { return isActiveAndEnabled() && content() != nullptr; }

// Measures the content through its world corners, so its scale and rotation relative to the
// viewport count; a rotated content yields the axis-aligned box around its corners.
ScrollRect::Bounds ScrollRect::ContentBoundsNow() const {
  RectTransform* view = viewport();
  RectTransform* c = content();
  if (!view || !c) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    Vector2 p = view->WorldToLocal(corners[i]);
    if (i == 0) {
      b.min = b.max = p;
    } else {
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
  }
  // A content smaller than the view counts as view-sized, placed by its pivot, so that it rests
  // where the pivot says instead of being pushed to an edge.
  Rect vr = view->rect();
  Vector2 view_size = vr.size();
  Vector2 size = b.size();
  Vector2 center = b.center();
  Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(view_size, axis) - At(size, axis);
    if (excess > 0) {
      // For a view from -150 to 150 and a content of height 100 with pivot y 1 whose top touches
      // 150, the center is 100 and the excess 200. The center moves down by 200 * 0.5 to 0 and the
      // box becomes -150..150, so CalculateOffset asks for no correction.
      At(center, axis) -= excess * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(view_size, axis);
    }
  }
  return {center - size * 0.5f, center + size * 0.5f};
}

void ScrollRect::UpdateBounds() {
  if (RectTransform* view = viewport()) {
    Rect r = view->rect();
    view_bounds_ = {r.min(), r.max()};
  } else {
    view_bounds_ = {};
  }
  content_bounds_ = ContentBoundsNow();
}

// Tests the cached bounds shifted by `delta` and moves nothing. ContentBoundsNow makes the box at
// least as large as the view, so apart from rounding at most one edge per axis can be inside it.
// With a view top of 300 and a shifted content top of 280, offset.y is 20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_type_ == ScrollMovementType::kUnrestricted) return offset;
  Vector2 min = content_bounds_.min + delta;
  Vector2 max = content_bounds_.max + delta;
  if (horizontal_) {
    if (min.x > view_bounds_.min.x) {
      offset.x = view_bounds_.min.x - min.x;
    } else if (max.x < view_bounds_.max.x) {
      offset.x = view_bounds_.max.x - max.x;
    }
  }
  if (vertical_) {
    // A list taller than the view rests against the top first.
    if (max.y < view_bounds_.max.y) {
      offset.y = view_bounds_.max.y - max.y;
    } else if (min.y > view_bounds_.min.y) {
      offset.y = view_bounds_.min.y - min.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content();
  if (!c) return;
  if (position == c->anchoredPosition()) return;
  c->SetAnchoredPosition(position);
  // The bounds are refreshed right after the move, so a later CalculateOffset in the same frame
  // starts from the new place.
  UpdateBounds();
}

Vector2 ScrollRect::KeepFixedAxes(Vector2 position) const {
  RectTransform* c = content();
  if (!c) return position;
  Vector2 now = c->anchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  return position;
}

// Measures afresh instead of using the cached bounds, so the answer is current even between
// updates.
float ScrollRect::NormalizedAxis(int axis) const {
  RectTransform* view = viewport();
  if (!view || !content()) return 0;
  Rect r = view->rect();
  Bounds vb{r.min(), r.max()};
  Bounds cb = ContentBoundsNow();
  float hidden = At(cb.size(), axis) - At(vb.size(), axis);
  // Nothing is hidden on this axis, so there is no range to divide by; the answer is just which
  // side of the view the content's lower edge lies on.
  if (hidden <= 0.001f) return At(vb.min, axis) > At(cb.min, axis) + 0.001f ? 1.f : 0.f;
  // A view of 300 starting at 0 over a content of 900 starting at -150 hides 600 units, which
  // gives 150 / 600 = 0.25.
  return (At(vb.min, axis) - At(cb.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }
Vector2 ScrollRect::normalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content();
  // NaN or infinity would otherwise end up in the anchoredPosition and in every bound computed
  // from it.
  if (!c || !std::isfinite(value)) return;
  UpdateBounds();
  float hidden = At(content_bounds_.size(), axis) - At(view_bounds_.size(), axis);
  // The inverse of NormalizedAxis: value 0.25 with 600 hidden units and a view minimum of 0 wants
  // the content minimum at -150. The value is not clamped, so one outside 0..1 aims past the edge.
  float wanted_min = At(view_bounds_.min, axis) - value * hidden;
  Vector2 position = c->anchoredPosition();
  // The distance is measured in viewport space but added to anchoredPosition, which relies on the
  // content being a child of the viewport.
  float target = At(position, axis) + wanted_min - At(content_bounds_.min, axis);
  if (std::fabs(At(position, axis) - target) > 0.01f) {
    At(position, axis) = target;
    SetContentAnchoredPosition(position);
    // Ends any coasting on this axis, which would carry the content away from the requested
    // position.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnEnable() {
  has_prev_ = false;
  UpdateBounds();
}

void ScrollRect::OnDisable() {
  // An interrupted drag must not resume on enabling, and old speed must not move the content then.
  dragging_ = false;
  velocity_ = Vector2();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  // SetContentAnchoredPosition is virtual, and an override may end up destroying this component;
  // the reference lets the code below notice that before touching a member.
  Ref<Component> self(this);
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2());
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2() || velocity_ != Vector2())) {
      Vector2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = At(velocity_, axis);
        if (movement_type_ == ScrollMovementType::kElastic && At(offset, axis) != 0) {
          float now = At(position, axis);
          // The target is the current position plus the correction, that is, the violated edge.
          // The spring shares velocity_ with inertia, so a fast release first runs on past the
          // edge before returning.
          At(position, axis) = SmoothDamp(now, now + At(offset, axis), v, elasticity_, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia_) {
          // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135 a
          // speed of 1000 falls to about 367 after half a second and 135 after a full one, in
          // however many steps.
          v *= std::pow(deceleration_rate_, dt);
          // Decay alone would never reach zero; below one unit per second the motion ends.
          if (std::fabs(v) < 1) v = 0;
          At(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movement_type_ == ScrollMovementType::kClamped) {
        // The correction is computed for the position about to be set, so a clamped content is
        // never placed outside, not even for one frame.
        position += CalculateOffset(position - c->anchoredPosition());
      }
      SetContentAnchoredPosition(KeepFixedAxes(position));
      if (!self.alive()) return;
      // The override may also have changed the content, so the old pointer is not reused.
      c = content();
      if (!c) return;
    }
    if (dragging_ && inertia_) {
      Vector2 step = (c->anchoredPosition() - prev_position_) / dt;
      // Blends towards the speed of this frame's drag step, so one uneven step does not decide the
      // release speed: at dt 0.02 the new step weighs 20%, and from 0.1 on it replaces the old
      // value.
      velocity_ = Vector2::Lerp(velocity_, step, std::min(dt * 10, 1.f));
    }
  }
  if (!has_prev_ || view_bounds_ != prev_view_bounds_ || content_bounds_ != prev_content_bounds_ ||
      c->anchoredPosition() != prev_position_) {
    bool first = !has_prev_;
    prev_view_bounds_ = view_bounds_;
    prev_content_bounds_ = content_bounds_;
    prev_position_ = c->anchoredPosition();
    has_prev_ = true;
    // The snapshot is stored before the listeners run, so a move made by a listener differs from
    // it and is reported on the next frame. Nothing in this method touches the object after the
    // call.
    if (!first) on_value_changed_.Invoke(normalizedPosition());
  }
}

// Stops a coasting content before the drag proper starts, since LateUpdate keeps applying
// velocity_ until dragging_ is set.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) { velocity_ = Vector2(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActive()) return;
  RectTransform* view = viewport();
  if (!view) return;
  UpdateBounds();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                data.pressEventCamera(), &local)) {
    return;
  }
  // The pointer is kept in the viewport's space, which stays put while the content moves; OnDrag
  // subtracts this point to get the total travel.
  pointer_start_local_ = local;
  content_start_position_ = content()->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !IsActive()) return;
  RectTransform* view = viewport();
  Vector2 local;
  if (!view || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                   *view, data.position, data.pressEventCamera(), &local)) {
    return;
  }
  UpdateBounds();
  // Always computed from the start of the drag, not from the last step, so rounding and edge
  // corrections do not add up and the content meets the pointer again when it comes back.
  Vector2 position = KeepFixedAxes(content_start_position_ + (local - pointer_start_local_));
  Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
  position += offset;
  if (movement_type_ == ScrollMovementType::kElastic) {
    // Past the edge the content follows the pointer less and less.
    Vector2 view_size = view_bounds_.size();
    for (int axis = 0; axis < 2; ++axis) {
      if (At(offset, axis) != 0) {
        // The offset has already put the content at the edge; this lets part of the pull back in.
        // Pulled 100 past the edge of a 200 view, the offset is -100 and the content ends about 43
        // beyond the edge.
        At(position, axis) -= RubberDelta(At(offset, axis), At(view_size, axis));
      }
    }
  }
  SetContentAnchoredPosition(position);
}

// Keeps velocity_, from which LateUpdate coasts or springs back on its next run.
void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActive()) return;
  UpdateBounds();
  Vector2 delta = data.scrollDelta;
  // A wheel on a one-axis view scrolls that axis whichever way the wheel turns.
  if (vertical_ && !horizontal_) {
    // The larger turn wins: on a vertical view a delta of (3, 1) becomes (0, 3).
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // Wheel up (positive y) shows what is above: the content moves down.
  Vector2 position = content()->anchoredPosition() - delta * scroll_sensitivity_;
  // Only the clamped type is corrected here; an elastic content may be wheeled past the edge, and
  // LateUpdate then springs it back.
  if (movement_type_ == ScrollMovementType::kClamped) {
    position += CalculateOffset(position - content()->anchoredPosition());
  }
  SetContentAnchoredPosition(KeepFixedAxes(position));
}

void ScrollRect::OnCloned(const CloneMap& map) {
  content_ = map.Map(content_);
  viewport_ = map.Map(viewport_);
  on_value_changed_.Remap(map);
}

std::unique_ptr<Component> ScrollRect::Clone() const {
  auto copy = std::unique_ptr<ScrollRect>(new ScrollRect(*this));
  // The copy constructor also takes over motion and drag state. The copy has to start at rest, and
  // with has_prev_ off its first LateUpdate records a snapshot without raising the event.
  copy->velocity_ = Vector2();
  copy->dragging_ = false;
  copy->has_prev_ = false;
  return copy;
}

}  // namespace qv
