#include "ui/fx/rotate.h"

#include "engine/scene/time.h"

namespace qv {

void Rotate::Awake() {
  if (!myTransform) myTransform = &transform();
}

void Rotate::Update() {
  Transform* t = myTransform.get();
  if (!t) return;
  // The forward direction in the transform's own frame; for a screen object that is z.
  const Vector3 forward = t->TransformDirection({0, 0, 1});
  t->SetLocalEulerAngles(t->localEulerAngles() + forward * (Time::deltaTime() * speed));
}

}  // namespace qv
