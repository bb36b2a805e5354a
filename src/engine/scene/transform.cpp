/*
 * Converts points and directions between a transform's own space, its parent's and the world by
 * walking the parent chain one level at a time. Points go through the virtual LocalToParent and
 * ParentToLocal, so an override there changes the world results too, while directions use the
 * stored Euler angles directly. The local setters store the value, bump PictureEpoch and then call
 * OnLocalChanged, and the world setters end in those local setters.
 */
#include "engine/scene/transform.h"

#include <cmath>

#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"

namespace qv {
namespace {

// Rotation matrix for Euler degrees applied Z, then X, then Y.
struct Rot {
  // Indexed as m[row][column]. With only z = 90, Apply turns (1, 0, 0) into (0, 1, 0), up to
  // rounding.
  float m[3][3];
  explicit Rot(Vector3 euler) {
    float x = euler.x * kDeg2Rad, y = euler.y * kDeg2Rad, z = euler.z * kDeg2Rad;
    float cx = std::cos(x), sx = std::sin(x);
    float cy = std::cos(y), sy = std::sin(y);
    float cz = std::cos(z), sz = std::sin(z);
    // Ry * Rx * Rz
    m[0][0] = cy * cz + sy * sx * sz;
    m[0][1] = -cy * sz + sy * sx * cz;
    m[0][2] = sy * cx;
    m[1][0] = cx * sz;
    m[1][1] = cx * cz;
    m[1][2] = -sx;
    m[2][0] = -sy * cz + cy * sx * sz;
    m[2][1] = sy * sz + cy * sx * cz;
    m[2][2] = cy * cx;
  }
  Vector3 Apply(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Vector3 ApplyInverse(Vector3 v) const {  // transpose
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
  }
};

// Exact comparison, used to skip the trigonometry and its rounding for unrotated transforms; an
// angle of 360 still counts as rotated.
bool IsZero(Vector3 e) { return e.x == 0 && e.y == 0 && e.z == 0; }

// A scale of 0 has no inverse, so that axis yields 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0.f : a / b; }

}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
  local_position_ = p;
  PictureEpoch::Bump();
  OnLocalChanged();
}

void Transform::SetLocalEulerAngles(Vector3 euler) {
  local_euler_ = euler;
  PictureEpoch::Bump();
  OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  local_scale_ = s;
  PictureEpoch::Bump();
  OnLocalChanged();
}

// Scales, rotates, then translates: with scale 2 on each axis, z = 90 and position (5, 0, 0), the
// point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0). The position comes from the
// virtual getter, so a subclass may compute it.
Vector3 Transform::LocalToParent(Vector3 p) const {
  Vector3 scaled = Vector3::Scale(p, local_scale_);
  Vector3 rotated = IsZero(local_euler_) ? scaled : Rot(local_euler_).Apply(scaled);
  return localPosition() + rotated;
}

// Undoes the steps of LocalToParent in reverse order, so (5, 2, 0) in that example gives (1, 0, 0)
// again. An axis scaled by 0 cannot be recovered and comes back as 0.
Vector3 Transform::ParentToLocal(Vector3 p) const {
  Vector3 d = p - localPosition();
  Vector3 unrotated = IsZero(local_euler_) ? d : Rot(local_euler_).ApplyInverse(d);
  return {SafeDiv(unrotated.x, local_scale_.x), SafeDiv(unrotated.y, local_scale_.y),
          SafeDiv(unrotated.z, local_scale_.z)};
}

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent()) p = t->LocalToParent(p);
  return p;
}

// Recurses up to the root first, because the outermost transform has to be undone before the inner
// ones.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  return ParentToLocal(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
  Vector3 d = local;
  for (const Transform* t = this; t; t = t->parent()) {
    if (!IsZero(t->local_euler_)) d = Rot(t->local_euler_).Apply(d);
  }
  return d;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
  const Transform* p = parent();
  Vector3 d = p ? p->InverseTransformDirection(world) : world;
  return IsZero(local_euler_) ? d : Rot(local_euler_).ApplyInverse(d);
}

Vector3 Transform::position() const {
  Transform* p = parent();
  // The local position is already in the parent's space, so the walk starts at the parent and this
  // transform's own rotation and scale play no part.
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
  float z = 0;
  for (const Transform* t = this; t; t = t->parent()) z += t->local_euler_.z;
  z = std::fmod(z, 360.f);
  // fmod keeps the sign of its first argument, so the result is moved into the 0 to 360 range: 30
  // + -100 = -70 becomes 290.
  if (z < 0) z += 360.f;
  return {local_euler_.x, local_euler_.y, z};
}

// Takes the ancestors' Z off so that eulerAngles reads back the requested angle. With a parent at
// 90, a world Z of 30 is stored as -60, not wrapped.
void Transform::SetEulerAngles(Vector3 world) {
  float parent_z = 0;
  for (const Transform* t = parent(); t; t = t->parent()) parent_z += t->local_euler_.z;
  SetLocalEulerAngles({world.x, world.y, world.z - parent_z});
}

Vector3 Transform::lossyScale() const {
  Vector3 s = Vector3::one();
  for (const Transform* t = this; t; t = t->parent()) s = Vector3::Scale(s, t->local_scale_);
  return s;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  owner_->SetParent(parent ? parent->owner_ : nullptr, world_position_stays);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
  SceneObject* c = owner_->GetChild(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* c = owner_->FindPath(path);
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { owner_->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { owner_->SetAsLastSibling(); }

// Writes the fields directly instead of through the setters, so one bump and one hook call cover
// all three values, and the hook sees them complete.
void Transform::CopyFrom(const Transform& other) {
  local_position_ = other.localPosition();
  local_euler_ = other.local_euler_;
  local_scale_ = other.local_scale_;
  PictureEpoch::Bump();
  OnLocalChanged();
}

}  // namespace qv
