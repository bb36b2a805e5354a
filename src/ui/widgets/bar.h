#pragma once
// One bar of a bar-chart display, handed out by BarSpawner's pool.
#include <memory>

#include "core/objects/mono_pool_object.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/util/math_types.h"

namespace qv {

class Bar : public MonoPoolObject {
 public:
  Ref<Image> bgImage;
  Vector2 Size;

  // Resizes the bar's rect to `size` (width, height) around its current anchors.
  void SetSize(Vector2 size);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override { bgImage = map.Map(bgImage); }
};

}  // namespace qv
