#pragma once
// The transform of every UI object: a rectangle placed relative to its parent's rectangle.
//
// Units are canvas units, x right and y up. The anchors (normalised points of the parent rect)
// say where the corners are pinned; the pivot (normalised point of the own rect) is the origin of
// the local space and the point anchoredPosition places relative to the anchor reference point.
//   anchor min/max points = parent.rect.min + parent.rect.size * anchorMin/Max
//   rect size             = (anchorMax - anchorMin) * parent size + sizeDelta
//   localPosition.xy      = lerp(anchor min point, anchor max point, pivot) + anchoredPosition
//   offsetMin             = anchoredPosition - sizeDelta * pivot           (lower-left corner)
//   offsetMax             = anchoredPosition + sizeDelta * (1 - pivot)     (upper-right corner)
// Changing anchors or pivot keeps anchoredPosition and sizeDelta (the rect moves, as it does in
// code on every UI engine). Under a parent that is not a RectTransform the parent rect is a point.
//
// Create with SceneObject::CreateWith<RectTransform>(name, parent); reach it from a component with
// RectTransform::Of(*this).
#include <cstdint>

#include "engine/scene/transform.h"
#include "engine/util/math_types.h"

namespace qv {

class Camera;
class Canvas;
class Component;

class RectTransform : public Transform {
 public:
  explicit RectTransform(SceneObject& owner);

  // The object's RectTransform, or nullptr when it has a plain Transform.
  static RectTransform* Of(const SceneObject& object);
  static RectTransform* Of(const Component& component);

  Vector2 anchorMin() const { return anchor_min_; }
  Vector2 anchorMax() const { return anchor_max_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchored_position_; }
  Vector2 sizeDelta() const { return size_delta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rect in its own local space: x = -pivot.x * width, y = -pivot.y * height.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Sets the size along one axis by changing sizeDelta (anchors stay).
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSize(Vector2 size);  // both axes
  void SetWidth(float w) { SetSizeWithCurrentAnchors(0, w); }
  void SetHeight(float h) { SetSizeWithCurrentAnchors(1, h); }
  // Stretch to the parent: anchors 0..1, offsets zero.
  void StretchToParent();

  // Transform overrides: localPosition is derived from the anchors, so setting it moves
  // anchoredPosition (z is kept as it is).
  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;
  void CopyFrom(const Transform& other) override;
  void OnParentChanged(SceneObject* old_parent) override;

  // Corners of the rect in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;
  // A point of this rect's local space to world space and back (z of the result is the plane's).
  Vector3 LocalToWorld(Vector2 local) const { return TransformPoint(Vector3(local)); }
  Vector2 WorldToLocal(Vector3 world) const { return InverseTransformPoint(world).xy(); }

  // The nearest canvas up the chain (nullptr outside a canvas) and the root canvas above it.
  Canvas* canvas() const;
  // Camera through which this rect is seen (the root canvas's camera; nullptr for overlay).
  Camera* eventCamera() const;

  // Screen pixels (origin bottom-left, y up) to this rect's local space, through its canvas camera.
  bool ScreenToLocal(Vector2 screen, Vector2* local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // Bumped by every change that can resize or re-anchor any rect (a change of anchoredPosition
  // alone moves only that rect and its children, and lays nothing out); caches compare against it.
  static uint64_t LayoutEpoch();

 private:
  void Changed();
  Rect ParentRect() const;

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchored_position_;
  Vector2 size_delta_{100, 100};

  // Cache of rect() and localPosition() valid for one epoch and one parent.
  mutable uint64_t cache_epoch_ = 0;
  mutable const SceneObject* cache_parent_ = nullptr;
  mutable Rect cache_rect_;
  mutable Vector2 cache_reference_;  // localPosition without anchoredPosition
  mutable Vector2 cache_local_;
};

// Screen-point helpers shared by widgets, in the manner of the usual UI engines. Screen points are
// pixels with the origin at the bottom-left; camera nullptr means an overlay canvas (world space is
// screen pixels).
class RectTransformUtility {
 public:
  static Vector3 WorldToScreenPoint(const Camera* camera, Vector3 world);
  static Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screen, float z = 0);
  // Where the screen point meets the rect's plane, in the rect's local space. False when the
  // rect's transform cannot be inverted (a zero scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera, Vector2* local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera, Vector3* world);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                           const Camera* camera);
};

}  // namespace qv
