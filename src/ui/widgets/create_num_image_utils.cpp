/*
 * Turns a number into sprite indexes, looks them up in numSpriteList and makes one image copy per
 * sprite around the parent's centre. SpriteIndexes decides which picture each slot gets, while
 * CreationOrder decides only the sequence in which NumImageInit fills the slots.
 */
#include "ui/widgets/create_num_image_utils.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/util/log.h"

namespace qv {

// `value` must not be negative: a '-' would become index -3, so NumImageInit clamps first.
std::vector<int> CreateNumImageUtils::SpriteIndexes(int value) {
  std::vector<int> out{kPrefixIndex};
  for (char c : std::to_string(value)) out.push_back(c - '0');
  return out;
}

std::vector<int> CreateNumImageUtils::CreationOrder(int m) {
  std::vector<int> order;
  if (m <= 0) return order;
  int left, right;
  if (m % 2 == 1) {
    order.push_back(m / 2);
    left = m / 2 - 1;
    right = m / 2 + 1;
    // Both sides run out together, so testing `right` is enough: m = 5 gives {2, 3, 1, 4, 0}.
    while (right < m) {
      order.push_back(right++);
      order.push_back(left--);
    }
  } else {
    left = m / 2 - 1;
    right = m / 2;
    while (right < m) {
      order.push_back(left--);
      order.push_back(right++);
    }
  }
  return order;
}

void CreateNumImageUtils::NumImageInit(float spacing, int value) {
  Transform* parent = numImageParent.get();
  SceneObject* prefab = numImagePrefab.get();
  if (!parent || !prefab) {
    Log::Warning("CreateNumImageUtils: no parent or image template");
    return;
  }
  if (value < 0) {
    Log::Warning("CreateNumImageUtils: negative number " + std::to_string(value) + " shown as 0");
    value = 0;
  }
  for (SceneObject* child : parent->object().Children()) child->SetParent(nullptr, true);

  shownSprites.clear();
  for (int index : SpriteIndexes(value)) {
    // An index past the sprite list becomes a null entry, so its slot keeps its place in the row.
    const bool known = index < static_cast<int>(numSpriteList.size());
    shownSprites.push_back(known ? numSpriteList[index] : nullptr);
  }

  const int m = static_cast<int>(shownSprites.size());
  // Four images at spacing 40 get middle 1.5 and x = -60, -20, 20, 60.
  const float middle = (m - 1) / 2.f;
  for (int i : CreationOrder(m)) {
    SceneObject* copy = SceneObject::Instantiate(*prefab, &parent->object());
    if (!copy) continue;
    // Templates kept in a scene are switched off so that they never show themselves.
    if (!copy->activeSelf()) copy->SetActive(true);
    if (Image* image = copy->GetComponent<Image>()) {
      image->SetSprite(shownSprites[i]);
      if (shownSprites[i]) image->SetNativeSize();
    }
    copy->transform().SetLocalPosition({(i - middle) * spacing, 0, 0});
  }
}

}  // namespace qv
