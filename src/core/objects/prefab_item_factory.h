#pragma once
// Builds pooled scene objects as copies of a template object; items leave the pool active and enter
// it inactive.
#include "core/objects/object_builder.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace qv {

class PrefabItemFactory : public IObjectBuilder<SceneObject> {
 public:
  explicit PrefabItemFactory(Ref<SceneObject> prefab) : prefab_(prefab) {}

  Item BuildItem() override;
  void ResetItem(const Item& item) override;
  void RecycleItem(const Item& item) override;

 private:
  Ref<SceneObject> prefab_;
};

}  // namespace qv
