#pragma once
// Position, rotation and scale of a scene object relative to its parent.
//
// The hierarchy itself (parent, children, sibling order) lives on SceneObject; Transform keeps the
// spatial part and forwards the common hierarchy calls for convenience. Local rotation is stored as
// Euler angles in degrees, applied Z, then X, then Y; world rotation queries compose the Z angle
// only, which is all a 2D game needs.
//
// Subclassing (RectTransform): derive from Transform, take `SceneObject&` in the constructor, and
// create objects with `SceneObject::CreateWith<RectTransform>(name, parent)`. Override
// `CopyFrom` (call the base first) so clones keep the extra fields, and the On* hooks to react to
// hierarchy changes. `LocalToParent`/`ParentToLocal` are the only conversions the world math uses.
#include <string_view>

#include "engine/util/math_types.h"

namespace qv {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  SceneObject* gameObject() const { return owner_; }

  // Local values (relative to the parent).
  virtual Vector3 localPosition() const { return local_position_; }
  virtual void SetLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return local_euler_; }
  void SetLocalEulerAngles(Vector3 euler);
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(Vector3 s);

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // World rotation: Z composes along the parent chain; X and Y are the local ones.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 world);
  // Product of the scales up the chain (exact while no parent is rotated and scaled unevenly).
  Vector3 lossyScale() const;

  // Point conversions through the whole parent chain.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Direction conversions (rotation only, no scale or translation).
  Vector3 TransformDirection(Vector3 local) const;
  Vector3 InverseTransformDirection(Vector3 world) const;

  // One level: a point in this transform's space to its parent's space and back.
  virtual Vector3 LocalToParent(Vector3 p) const;
  virtual Vector3 ParentToLocal(Vector3 p) const;

  // Hierarchy shortcuts (forwarded to SceneObject).
  Transform* parent() const;
  void SetParent(Transform* parent, bool world_position_stays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Copies the local values of another transform (clones). Subclasses copy their own fields too.
  virtual void CopyFrom(const Transform& other);

  // Hooks for subclasses.
  virtual void OnParentChanged(SceneObject* /*old_parent*/) {}
  virtual void OnChildrenChanged() {}
  virtual void OnLocalChanged() {}

 protected:
  Vector3 local_position_;
  Vector3 local_euler_;
  Vector3 local_scale_ = Vector3::one();

 private:
  SceneObject* owner_;
};

}  // namespace qv
