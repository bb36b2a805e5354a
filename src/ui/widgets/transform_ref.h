#pragma once
// A transform held across frames. A transform lives exactly as long as its object, so the object's
// Ref says whether the pointer is still good. Fields that name "the rect to move" use it, with the
// component's own transform as the usual fallback.
//
//   TransformRef<RectTransform> target;          // set by the builder, or left empty
//   if (!target) target = RectTransform::Of(*this);
#include "engine/scene/clone_map.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace qv {

template <class T = Transform>
class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(std::nullptr_t) {}                                        // NOLINT
  TransformRef(T* t) : object_(t ? t->gameObject() : nullptr), t_(t) {}  // NOLINT
  TransformRef(T& t) : TransformRef(&t) {}                               // NOLINT

  T* get() const { return object_.alive() ? t_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  SceneObject* gameObject() const { return get() ? object_.get() : nullptr; }
  void reset() { *this = TransformRef(); }

  // After Instantiate: a transform inside the cloned tree becomes the copy's.
  void Remap(const CloneMap& map) {
    SceneObject* o = object_.get();
    if (!o) return;
    if (auto* copy = dynamic_cast<SceneObject*>(map.Find(o))) {
      if (T* t = copy->transform_as<T>()) *this = TransformRef(t);
    }
  }

 private:
  Ref<SceneObject> object_;
  T* t_ = nullptr;
};

}  // namespace qv
