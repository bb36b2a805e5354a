#pragma once
// A pool of bars for bar-chart displays: spawned bars come out active under the parent rect and go
// back with Return.
#include <list>
#include <memory>
#include <vector>

#include "core/objects/mono_pooler.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class BarSpawner : public Component {
 public:
  static constexpr int kInitialSize = 4;
  static constexpr int kGrowth = 4;

  Ref<SceneObject> barPrefab;
  TransformRef<RectTransform> parentTransform;
  std::unique_ptr<MonoPooler<Bar>> barsPooler;

  void Initialize();
  void Deinitialize();
  void SetParent(RectTransform* parent) { parentTransform = parent; }

  // nullptr before Initialize (or when no bar can be made).
  Bar* Spawn();
  std::vector<Bar*> Spawn(int n);
  void Return(Bar* bar);
  void Return(const std::vector<Bar*>& bars);
  void Return(const std::list<Bar*>& bars);

  void OnDestroy() override { Deinitialize(); }
};

}  // namespace qv
