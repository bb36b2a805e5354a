#pragma once
// Shows a number as a centred row of digit images (numbers drawn in a decorative digit font), led
// by a prefix symbol. numSpriteList holds the digits 0-9 at indexes 0-9 and the prefix at 10.
//
// NumImageInit detaches the old images from the parent (they are not destroyed) and places one
// copy of numImagePrefab per sprite at x = (i - (m - 1) / 2) * spacing, each at its sprite's native
// size. Copies are made from the middle outwards (odd counts: middle, right, left ...; even
// counts: inner left, inner right, then left, right ...), so outer images draw over inner ones.
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/render/sprite.h"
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
