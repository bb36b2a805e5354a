#pragma once
// Marks the growth (job) entry on home, so that a medal's fly-in can aim at it.
#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/util/math_types.h"

namespace qv {

class GetEndPostion : public Component {
 public:
  inline static Ref<SceneObject> growthTransform;

  void Awake() override { growthTransform = Ref<SceneObject>(gameObject()); }
  // The entry's world position while it is on screen.
  static std::optional<Vector3> GetGrowthPostion() {
    SceneObject* entry = growthTransform.get();
    if (!entry || !entry->activeInHierarchy()) return std::nullopt;
    return entry->transform().position();
  }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
