/*
 * Copies a template held by a weak handle and switches the copies on or off; a destroyed template
 * yields an empty item, and a destroyed item is skipped.
 */
#include "core/objects/prefab_item_factory.h"

#include "engine/util/log.h"

namespace qv {

PrefabItemFactory::Item PrefabItemFactory::BuildItem() {
  SceneObject* source = prefab_.get();
  if (!source) {
    Log::Error("PrefabItemFactory: the template is gone");
    return {};
  }
  return Item(SceneObject::Instantiate(*source));
}

void PrefabItemFactory::ResetItem(const Item& item) {
  if (SceneObject* o = item.get()) o->SetActive(true);
}

void PrefabItemFactory::RecycleItem(const Item& item) {
  if (SceneObject* o = item.get()) o->SetActive(false);
}

}  // namespace qv
