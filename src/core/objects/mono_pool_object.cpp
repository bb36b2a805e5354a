#include "core/objects/mono_pool_object.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace qv {

void MonoPoolObject::OnInit() { myRectTransform = &transform(); }

void MonoPoolObject::OnRevive(bool activate) {
  if (activate) object().SetActive(true);
}

void MonoPoolObject::OnDispose() { myRectTransform = nullptr; }

void MonoPoolObject::OnKill() {
  object().SetActive(false);
  object().SetParent(nullptr, false);
}

void MonoPoolObject::SetParent(Transform* parent) {
  // The cached transform is this object's own; an object that was never initialised moves all
  // the same.
  object().SetParent(parent ? parent->gameObject() : nullptr, false);
}

}  // namespace qv
