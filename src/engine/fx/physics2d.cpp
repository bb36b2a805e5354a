/*
 * Answers ray casts and point tests by scanning one process-wide list of colliders, which OnEnable
 * and OnDisable keep up to date. A query drops colliders by state and layer mask, asks the rest
 * through their virtual Cast or OverlapPoint, then sorts what it found by a draw-order key.
 * Transforms and draw order are read anew during the query, so moving or reparenting an object
 * needs no notice here. Raycast and OverlapPoint take the front of the full sorted result.
 */
#include "engine/fx/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

namespace qv {
namespace {

// Holds plain pointers and owns none of them. The vector is never freed, so a collider disabled
// during static destruction still finds it valid.
std::vector<Collider2D*>& Registry() {
  static auto* colliders = new std::vector<Collider2D*>();
  return *colliders;
}

// Draw-order key: canvas layer rank (-1 outside canvases), then the path of sibling indices from
// the scene down. A larger key is drawn later, so it is on top.
struct OrderKey {
  int canvas_rank = -1;
  std::vector<int> path;
  bool operator<(const OrderKey& o) const {
    if (canvas_rank != o.canvas_rank) return canvas_rank < o.canvas_rank;
    return path < o.path;  // a parent's path is a prefix of its children's: parent first
  }
};

// The path is gathered from the object up and then reversed, so the persistent flag, pushed last,
// compares first. In the active scene, a root with sibling index 1 gives {0, 1} and its third
// child {0, 1, 2}, which is larger and so on top.
OrderKey KeyOf(const Collider2D& c, const std::vector<Canvas*>& layers) {
  OrderKey key;
  const SceneObject& o = c.object();
  if (Canvas* canvas = o.GetComponentInParent<Canvas>()) {
    Canvas* layer = canvas->sortingCanvas();
    auto it = std::find(layers.begin(), layers.end(), layer);
    // A layer missing from the draw order keeps rank -1 and sorts with the objects outside
    // canvases.
    if (it != layers.end()) key.canvas_rank = static_cast<int>(it - layers.begin());
  }
  for (const SceneObject* x = &o; x; x = x->parent()) key.path.push_back(x->GetSiblingIndex());
  const Scene* scene = o.scene();
  key.path.push_back(scene && scene->persistent() ? 1 : 0);
  std::reverse(key.path.begin(), key.path.end());
  return key;
}

// Sorts colliders topmost first.
template <class T, class Get>
void SortTopmostFirst(std::vector<T>& items, Get collider_of) {
  if (items.size() < 2) return;
  const std::vector<Canvas*> layers = Canvas::DrawOrder();
  std::vector<std::pair<OrderKey, T>> keyed;
  keyed.reserve(items.size());
  // Each key walks the hierarchy, so it is built once per item and not inside the comparator.
  for (T& item : items) keyed.emplace_back(KeyOf(*collider_of(item), layers), item);
  // The swapped operands give descending order. Colliders on one object have equal keys, and the
  // stable sort keeps them in registry order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return b.first < a.first; });
  for (size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
}

bool InMask(const Collider2D& c, int mask) { return (mask & Physics2D::LayerMask(c.layer())) != 0; }

Vector2 ToLocal(const Collider2D& c, Vector2 world) {
  return c.transform().InverseTransformPoint(Vector3(world)).xy();
}

}  // namespace

// ---- Collider2D ----

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset_(other.offset_), layer_(other.layer_) {}

// LayerMask gives 0 outside 0..31, so an unclamped layer would hide the collider from every query.
void Collider2D::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

// Returns a copy, so a caller can enable or disable colliders while looping over it.
std::vector<Collider2D*> Collider2D::all() { return Registry(); }

void Collider2D::OnEnable() {
  auto& r = Registry();
  // A second entry for the same collider would make it appear twice in query results.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Collider2D::OnDisable() { std::erase(Registry(), this); }

// ---- BoxCollider2D ----

bool BoxCollider2D::OverlapPoint(Vector2 world_point) const {
  const Vector2 p = ToLocal(*this, world_point) - offset();
  // The slack absorbs rounding from the inverse transform at the edges and grows with the box:
  // 1e-5 up to size 1, 1e-3 at size 100.
  const float eps = 1e-5f * std::max({1.f, size_.x, size_.y});
  return std::fabs(p.x) <= size_.x / 2 + eps && std::fabs(p.y) <= size_.y / 2 + eps;
}

void BoxCollider2D::GetWorldCorners(Vector2 out[4]) const {
  const Vector2 h = size_ / 2;
  const Vector2 local[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
  for (int i = 0; i < 4; ++i) {
    out[i] = transform().TransformPoint(Vector3(local[i] + offset())).xy();
  }
}

bool BoxCollider2D::Cast(Vector2 origin, Vector2 direction, float* distance,
                         Vector2* normal) const {
  // Affine maps keep the ray's parameter, so the slab test runs in the box's local space with
  // the parameter measured in world distance.
  const Vector2 o = ToLocal(*this, origin) - offset();
  // Not normalised again: under a scale of 2 its length is 0.5, which keeps t in world units. For
  // an unscaled box of size 2 at the origin, a ray from (-5, 0) along (1, 0) enters at t = 4,
  // leaves at t = 6 and gets the normal (-1, 0).
  const Vector2 d = ToLocal(*this, origin + direction) - offset() - o;
  const Vector2 h = size_ / 2;
  double t_enter = -std::numeric_limits<double>::infinity();
  double t_exit = std::numeric_limits<double>::infinity();
  Vector2 enter_normal;
  const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y}, hc[2] = {h.x, h.y};
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this pair of faces: dividing would give infinity or NaN. The ray misses if it
    // starts outside them, otherwise this axis sets no limit.
    if (std::fabs(dc[axis]) < 1e-12f) {
      if (std::fabs(oc[axis]) > hc[axis]) return false;
      continue;
    }
    double t1 = (-hc[axis] - oc[axis]) / dc[axis];
    double t2 = (hc[axis] - oc[axis]) / dc[axis];
    float sign = -1;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > t_enter) {
      t_enter = t1;
      enter_normal = axis == 0 ? Vector2(sign, 0) : Vector2(0, sign);
    }
    t_exit = std::min(t_exit, t2);
    // One pair of faces is left before the other is entered, so the ray passes beside the box.
    if (t_enter > t_exit) return false;
  }
  if (t_exit < 0) return false;
  if (t_enter <= 0) {  // starts inside
    *distance = 0;
    *normal = -direction;
    return true;
  }
  *distance = static_cast<float>(t_enter);
  *normal = transform().TransformDirection(Vector3(enter_normal)).xy().Normalized();
  return true;
}

// ---- CircleCollider2D ----

Vector2 CircleCollider2D::worldCenter() const {
  return transform().TransformPoint(Vector3(offset())).xy();
}

float CircleCollider2D::worldRadius() const {
  const Vector3 s = transform().lossyScale();
  // The absolute values keep a mirrored object's radius positive: radius 0.5 with scale (2, -3)
  // gives 1.5.
  return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 world_point) const {
  const float r = worldRadius();
  return (world_point - worldCenter()).SqrMagnitude() <= r * r * (1 + 1e-6f) + 1e-12f;
}

bool CircleCollider2D::Cast(Vector2 origin, Vector2 direction, float* distance,
                            Vector2* normal) const {
  // Solves |m + t * direction| = r for the smaller t, which relies on a unit direction. With
  // radius 1 at the origin and a ray from (-3, 0) along (1, 0), cterm is 8, b is -3, disc is 1 and
  // t is 2.
  const Vector2 c = worldCenter();
  const float r = worldRadius();
  const Vector2 m = origin - c;
  const float cterm = m.SqrMagnitude() - r * r;
  if (cterm <= 0) {
    *distance = 0;
    *normal = -direction;
    return true;
  }
  const float b = Vector2::Dot(m, direction);
  if (b > 0) return false;  // outside and pointing away
  const float disc = b * b - cterm;
  if (disc < 0) return false;
  const float t = -b - std::sqrt(disc);
  *distance = std::max(t, 0.f);
  *normal = (origin + direction * *distance - c).Normalized();
  return true;
}

// ---- queries ----

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layer_mask) {
  std::vector<RaycastHit2D> hits;
  const Vector2 dir = direction.Normalized();
  // The negated comparison rejects NaN as well as negative lengths. A length of 0 is allowed and
  // keeps only hits at distance 0.
  if (dir.SqrMagnitude() == 0 || !(distance >= 0)) return hits;
  for (Collider2D* c : Registry()) {
    if (!c->Participates() || !InMask(*c, layer_mask)) continue;
    float d = 0;
    Vector2 n;
    if (!c->Cast(origin, dir, &d, &n) || d > distance) continue;
    RaycastHit2D hit;
    hit.collider = c;
    hit.distance = d;
    hit.point = origin + dir * d;
    hit.normal = n;
    // A zero-length cast would otherwise divide 0 by 0.
    hit.fraction = std::isfinite(distance) && distance > 0 ? d / distance : 0;
    hits.push_back(hit);
  }
  // This sort must come first: the stable sort by distance below then leaves equal distances
  // topmost first.
  SortTopmostFirst(hits, [](const RaycastHit2D& h) { return h.collider; });
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layer_mask) {
  auto hits = RaycastAll(origin, direction, distance, layer_mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layer_mask) {
  std::vector<Collider2D*> found;
  for (Collider2D* c : Registry()) {
    if (c->Participates() && InMask(*c, layer_mask) && c->OverlapPoint(point)) found.push_back(c);
  }
  SortTopmostFirst(found, [](Collider2D* c) { return c; });
  return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layer_mask) {
  auto found = OverlapPointAll(point, layer_mask);
  return found.empty() ? nullptr : found.front();
}

}  // namespace qv
