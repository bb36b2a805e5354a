#pragma once
// 2D collider components and the queries the game makes against them. There is no simulation:
// colliders are shapes on objects, placed by their transforms, found by ray casts and point tests.
//
// A collider's shape is in its object's local space (offset, size / radius), carried into the
// world by the object's position, Z rotation and scale (a circle takes the larger of the x and y
// scales). UI objects work the same way through their RectTransform, so a collider sized like a
// rect covers the rect. Only enabled colliders on active objects take part; each sits on one layer
// (0..31) and queries take a mask of layers.
//
// Order of results:
//  - Raycast: the nearest hit along the ray; a ray starting inside a collider hits it at distance
//    0. Equal distances go to the topmost collider.
//  - OverlapPoint: the topmost collider containing the point. Topmost means drawn last: canvas
//    layers in draw order (Canvas::DrawOrder), objects outside any canvas below them all, and
//    inside one layer later in the hierarchy (children after their parent, later siblings after
//    earlier ones, the persistent scene after the active one).
//  - OverlapPointAll and RaycastAll: every result, in the same order (topmost / nearest first).
#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/util/math_types.h"

namespace qv {

class Collider2D : public Component {
 public:
  static constexpr int kDefaultLayer = 0;

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // clamped to 0..31

  // Enabled, on an active object.
  bool Participates() const { return isActiveAndEnabled(); }
  // Whether the world point lies inside the shape (edges included).
  virtual bool OverlapPoint(Vector2 world_point) const = 0;
  // Where a ray from `origin` along the unit `direction` first meets the shape, as a distance
  // along the ray; false on a miss. A ray starting inside gives 0.
  virtual bool Cast(Vector2 origin, Vector2 direction, float* distance, Vector2* normal) const = 0;

  // Every enabled collider on an active object, in no particular order.
  static std::vector<Collider2D*> all();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other);

 private:
  Vector2 offset_;
  int layer_ = kDefaultLayer;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = {std::fabs(size.x), std::fabs(size.y)}; }

  bool OverlapPoint(Vector2 world_point) const override;
  bool Cast(Vector2 origin, Vector2 direction, float* distance, Vector2* normal) const override;
  // The four world corners (bottom-left, top-left, top-right, bottom-right).
  void GetWorldCorners(Vector2 out[4]) const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = std::fabs(radius); }
  Vector2 worldCenter() const;
  float worldRadius() const;

  bool OverlapPoint(Vector2 world_point) const override;
  bool Cast(Vector2 origin, Vector2 direction, float* distance, Vector2* normal) const override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  float radius_ = 0.5f;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // distance over the cast's length (0 for an endless cast)
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static int LayerMask(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }

  // A zero direction hits nothing.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layer_mask = kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              int layer_mask = kAllLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layer_mask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layer_mask = kAllLayers);
};

}  // namespace qv
