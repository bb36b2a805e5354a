#pragma once
// Draws a number with image digits (for fonts that exist only as pictures), centred on the
// parent and preceded by a symbol such as "+". numSpriteList holds the ten digit sprites in digit
// order, then the symbol.
//
// NumImageInit replaces the row: the old images are only detached (the caller may reuse them)
// and one copy of numImagePrefab per sprite is spaced evenly about the centre at its native size.
// The copies are created from the middle outwards, so where digits touch the outer one is drawn
// on top.
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class CreateNumImageUtils : public Component {
 public:
  static constexpr int kPrefixIndex = 10;

  TransformRef<> numImageParent;
  Ref<SceneObject> numImagePrefab;
  std::vector<std::shared_ptr<const Sprite>> numSpriteList;
  // The sprites of the number shown, prefix first.
  std::vector<std::shared_ptr<const Sprite>> shownSprites;

  // Replaces the shown number with `value` (0 or more).
  void NumImageInit(float spacing, int value);

  // Sprite indexes of a number, prefix first: 305 -> {10, 3, 0, 5}.
  static std::vector<int> SpriteIndexes(int value);
  // The order in which the images of a row of m are made: 4 -> {1, 2, 0, 3}.
  static std::vector<int> CreationOrder(int m);
};

}  // namespace qv
