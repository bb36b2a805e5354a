/*
 * Copies the dot template into a centred row and marks the current step by swapping sprites.
 * InitDotCount only creates and places the dots; no sprite is assigned until SetIndex.
 */
#include "ui/widgets/progress_dot_group.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"

namespace qv {

std::unique_ptr<Component> ProgressDotGroup::Clone() const {
  auto copy = std::make_unique<ProgressDotGroup>();
  copy->dotPrefab = dotPrefab;
  copy->currentDot = currentDot;
  copy->normalDot = normalDot;
  copy->space = space;
  return copy;
}

void ProgressDotGroup::OnCloned(const CloneMap& map) { dotPrefab = map.Map(dotPrefab); }

void ProgressDotGroup::InitDotCount(int n) {
  Image* tmpl = dotPrefab.get();
  if (!tmpl) {
    if (n > 0) Log::Error("ProgressDotGroup: no dot template set up");
    return;
  }
  // Integer division towards zero, then half a step for an even count: centred on the object.
  float first = space * static_cast<float>((-n) / 2);
  // With a space of 48, four dots start at -96 + 24 = -72 and end at 72; five start at -96 and end
  // at 96.
  if (n % 2 == 0) first += space * 0.5f;
  for (int k = 0; k < n; ++k) {
    SceneObject* copy = SceneObject::Instantiate(tmpl->object(), gameObject());
    if (!copy) break;
    copy->SetActive(true);
    copy->transform().SetLocalPosition({first + space * static_cast<float>(k), 0, 0});
    dots.push_back(Ref<Image>(copy->GetComponent<Image>()));
  }
}

Image* ProgressDotGroup::DotAt(int i) const {
  if (i < 0 || i >= static_cast<int>(dots.size())) return nullptr;
  return dots[static_cast<size_t>(i)].get();
}

void ProgressDotGroup::SetIndex(int i) {
  // The old dot is reset first, so choosing the same index again leaves it marked. An index
  // outside the row marks nothing, yet is still stored.
  if (Image* dot = DotAt(currentIndex)) dot->SetSprite(normalDot);
  if (Image* dot = DotAt(i)) dot->SetSprite(currentDot);
  currentIndex = i;
}

}  // namespace qv
