#pragma once
// A viewport over a larger content rect that the player drags. The content is a child of the
// viewport (the scroll view's own rect when no viewport is set); positions are the content's
// anchoredPosition, bounds are measured in the viewport's local space.
//
// Movement types: kUnrestricted lets the content go anywhere; kElastic lets a drag pull it past
// the edges with growing resistance and springs it back over about `elasticity` seconds once
// released; kClamped never lets it leave (a content smaller than the viewport stays where its
// pivot puts it). With inertia the content keeps the speed of the drag after release and slows by
// decelerationRate per second (0.135: to 13.5% after one second); StopMovement stops it.
// Movement runs on real time, in LateUpdate, so a paused game still scrolls.
//
// Every move of the content goes through the virtual SetContentAnchoredPosition (drag steps,
// inertia, elastic return, wheel, normalized positions), so a recycling list can follow it.
// onValueChanged(normalizedPosition) runs in LateUpdate on the frames the content or the bounds
// moved. Normalized positions: (0, 0) shows the bottom-left of the content, (1, 1) the top-right.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"
#include "engine/util/math_types.h"

namespace qv {

class Camera;
class RectTransform;
class SceneObject;

enum class ScrollMovementType { kUnrestricted, kElastic, kClamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Axis-aligned bounds in the viewport's local space.
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
  };

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  // The viewport, or the scroll view's own rect when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  ScrollMovementType movementType() const { return movement_type_; }
  void SetMovementType(ScrollMovementType type) { movement_type_ = type; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds > 0 ? seconds : 0.0001f; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return deceleration_rate_; }
  void SetDecelerationRate(float rate) { deceleration_rate_ = Clamp01(rate); }
  // Canvas units per step of the scroll wheel (the shell feeds wheel steps; up is positive).
  float scrollSensitivity() const { return scroll_sensitivity_; }
  void SetScrollSensitivity(float s) { scroll_sensitivity_ = s; }

  // Canvas units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  UiEvent<Vector2>& onValueChanged() { return on_value_changed_; }

  // Bounds as of the last update (UpdateBounds refreshes them).
  const Bounds& viewBounds() const { return view_bounds_; }
  const Bounds& contentBounds() const { return content_bounds_; }
  void UpdateBounds();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void OnCloned(const CloneMap& map) override;
  std::unique_ptr<Component> Clone() const override;

 protected:
  // Moves the content; every movement goes through here. Overrides call the base.
  virtual void SetContentAnchoredPosition(Vector2 position);
  // How far the content (moved by `delta`) must go to be back inside the viewport; zero for
  // kUnrestricted and for axes that do not scroll.
  Vector2 CalculateOffset(Vector2 delta) const;
  bool IsActive() const;

 private:
  Bounds ContentBoundsNow() const;
  void SetNormalizedPosition(float value, int axis);
  float NormalizedAxis(int axis) const;
  // The drag's new position kept on the axes that scroll.
  Vector2 KeepFixedAxes(Vector2 position) const;

  Ref<SceneObject> content_;
  Ref<SceneObject> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  ScrollMovementType movement_type_ = ScrollMovementType::kElastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;
  float scroll_sensitivity_ = 60;  // about one list row per wheel step

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointer_start_local_;
  Vector2 content_start_position_;
  Bounds view_bounds_;
  Bounds content_bounds_;
  Bounds prev_view_bounds_;
  Bounds prev_content_bounds_;
  Vector2 prev_position_;
  bool has_prev_ = false;
  UiEvent<Vector2> on_value_changed_;
};

}  // namespace qv
