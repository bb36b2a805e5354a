/*
 * Derives a UI object's rect and local position from its anchors, pivot, size delta and anchored
 * position, relative to the parent's rect. The stored values are the source of truth; rect()
 * computes the results on demand and caches them until a global epoch moves on. Setters that can
 * alter a size bump that epoch, which also tells LayoutRebuilder::RebuildAll that there is work,
 * while a plain move only patches the cache. The utility functions at the end map screen points
 * onto a rect's plane and into its local space, which is how hit tests work.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <typeinfo>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace qv {
namespace {

// One counter for all rects: a rect depends on its ancestors, so a single bump makes every cached
// rect stale without walking down to the descendants.
uint64_t g_layout_epoch = 1;

}  // namespace

RectTransform::RectTransform(SceneObject& owner) : Transform(owner) {}

RectTransform* RectTransform::Of(const SceneObject& object) {
  Transform& t = object.transform();
  // Most UI objects are exactly this type; skip the slower dynamic_cast for them.
  if (&typeid(t) == &typeid(RectTransform)) return static_cast<RectTransform*>(&t);
  // Gives null for an object that has a plain Transform.
  return dynamic_cast<RectTransform*>(&t);
}

RectTransform* RectTransform::Of(const Component& component) {
  return component.gameObject() ? Of(*component.gameObject()) : nullptr;
}

uint64_t RectTransform::LayoutEpoch() { return g_layout_epoch; }

void RectTransform::Changed() {
  ++g_layout_epoch;
  PictureEpoch::Bump();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchor_min_) return;
  anchor_min_ = v;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchor_max_) return;
  anchor_max_ = v;
  Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchored_position_) return;
  // A move changes no rect's size, so nothing needs laying out again (a dragged list of a
  // thousand rows stays a move): only this rect's own place, kept in its cache.
  anchored_position_ = v;
  // The reference point does not depend on the anchored position. If the cache is stale this sum
  // is stale too, but rect() recomputes both before localPosition() reads them.
  cache_local_ = cache_reference_ + anchored_position_;
}

void RectTransform::SetSizeDelta(Vector2 v) {
  // Writing an equal size must not bump the epoch, or a controller that sets the same size in each
  // pass would keep the layout from ever going idle.
  if (v == size_delta_) return;
  size_delta_ = v;
  Changed();
}

Vector2 RectTransform::offsetMin() const {
  return anchored_position_ - Vector2::Scale(size_delta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchored_position_ + Vector2::Scale(size_delta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and keeps the upper-right one in place. On one axis with size delta
// 100, pivot 0.5 and position 0, offsetMin is -50; setting -30 gives offset 20, size delta 80 and
// position 10, so offsetMax stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  SetSizeDelta(size_delta_ - offset);
  SetAnchoredPosition(anchored_position_ + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  SetSizeDelta(size_delta_ + offset);
  SetAnchoredPosition(anchored_position_ + Vector2::Scale(offset, pivot_));
}

Rect RectTransform::ParentRect() const {
  SceneObject* parent = object().parent();
  if (!parent) return Rect();
  RectTransform* p = Of(*parent);
  return p ? p->rect() : Rect();
}

Rect RectTransform::rect() const {
  const SceneObject* parent = object().parent();
  // The parent is compared as well as the epoch, since the cached values hold only for the parent
  // they were computed from.
  if (cache_epoch_ != g_layout_epoch || cache_parent_ != parent) {
    Rect pr = ParentRect();
    // Anchors are fractions of the parent's rect. With a parent spanning -100 to 100, anchors 0
    // and 1, size delta -20 and pivot 0.5, the size is 200 - 20 = 180, the rect starts at -90 and
    // the reference point is 0.
    Vector2 amin = pr.min() + Vector2::Scale(pr.size(), anchor_min_);
    Vector2 amax = pr.min() + Vector2::Scale(pr.size(), anchor_max_);
    Vector2 size = amax - amin + size_delta_;
    cache_rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    cache_reference_ = amin + Vector2::Scale(amax - amin, pivot_);
    cache_local_ = cache_reference_ + anchored_position_;
    cache_epoch_ = g_layout_epoch;
    cache_parent_ = parent;
  }
  return cache_rect_;
}

// Solves the size formula of rect() for the size delta, leaving the anchors and the other axis
// alone: a parent 200 wide with anchors 0 and 1 needs -50 for a width of 150.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect();
  Vector2 d = size_delta_;
  if (axis == 0) {
    d.x = size - pr.width * (anchor_max_.x - anchor_min_.x);
  } else {
    d.y = size - pr.height * (anchor_max_.y - anchor_min_.y);
  }
  SetSizeDelta(d);
}

void RectTransform::SetSize(Vector2 size) {
  SetSizeWithCurrentAnchors(0, size.x);
  SetSizeWithCurrentAnchors(1, size.y);
}

void RectTransform::StretchToParent() {
  // With the anchors on the parent's corners, a zero size delta makes the size equal the parent's.
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

Vector3 RectTransform::localPosition() const {
  rect();  // refreshes the cache
  return {cache_local_.x, cache_local_.y, local_position_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // Brings cache_local_ up to date, as the reference point is taken from it next.
  rect();
  // What remains is the point anchoredPosition counts from: with a reference x of 100, a local x
  // of 130 becomes an anchored x of 30.
  Vector2 reference = cache_local_ - anchored_position_;
  local_position_.z = p.z;
  SetAnchoredPosition(p.xy() - reference);
  OnLocalChanged();
}

void RectTransform::CopyFrom(const Transform& other) {
  Transform::CopyFrom(other);
  if (const auto* o = dynamic_cast<const RectTransform*>(&other)) {
    anchor_min_ = o->anchor_min_;
    anchor_max_ = o->anchor_max_;
    pivot_ = o->pivot_;
    anchored_position_ = o->anchored_position_;
    size_delta_ = o->size_delta_;
    local_position_.z = o->local_position_.z;
  }
  // The fields were written directly, past the setters, so the epoch has to be bumped here for the
  // cached rect to be recomputed.
  Changed();
}

void RectTransform::OnParentChanged(SceneObject* /*old_parent*/) { Changed(); }

// Corner order is lower-left, upper-left, upper-right, lower-right, with y up; GetWorldCorners
// keeps it.
void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = Vector3(r.xMin(), r.yMin(), 0);
  out[1] = Vector3(r.xMin(), r.yMax(), 0);
  out[2] = Vector3(r.xMax(), r.yMax(), 0);
  out[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

// Takes the nearest enabled canvas, starting with the object itself; a disabled one is passed over
// and the search goes on upwards.
Canvas* RectTransform::canvas() const {
  for (SceneObject* o = &object(); o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

Camera* RectTransform::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2* local) const {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*this, screen, eventCamera(),
                                                                  local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  return RectTransformUtility::RectangleContainsScreenPoint(*this, screen, eventCamera());
}

Vector3 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  return camera ? camera->WorldToScreenPoint(world) : world;
}

Vector3 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, Vector2 screen, float z) {
  return camera ? camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, z))
                : Vector3(screen.x, screen.y, z);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* camera,
                                                              Vector3* world) {
  // The pointer is a ray along +z (orthographic view); meet it with the rect's plane.
  Vector3 origin = ScreenToWorldPoint(camera, screen, 0);
  Vector3 plane_point = rect.position();
  Vector3 n = rect.TransformDirection(Vector3(0, 0, 1));
  // The plane is edge-on to the ray, so there is no single meeting point and the division below
  // would blow up; `world` is left untouched.
  if (std::fabs(n.z) < 1e-6f) return false;
  Vector3 d = plane_point - origin;
  // Distance along +z at which the ray meets the plane, from n . (origin + t * z - plane_point) =
  // 0. For an unrotated rect at z 5 and an origin at z 0, t is 5.
  float t = (n.x * d.x + n.y * d.y + n.z * d.z) / n.z;
  Vector3 hit(origin.x, origin.y, origin.z + t);
  if (world) *world = hit;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* camera,
                                                              Vector2* local) {
  Vector3 scale = rect.lossyScale();
  // A rect flattened to zero on x or y has no inverse to bring the hit back into local space.
  if (scale.x == 0 || scale.y == 0) return false;
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, &world)) return false;
  if (local) *local = rect.InverseTransformPoint(world).xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
  Vector2 local;
  // A point that cannot be projected counts as outside.
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, &local)) return false;
  return rect.rect().Contains(local);
}

}  // namespace qv
