/*
 * BuildItem copies the scene object that carries the template component and returns the matching
 * component of the copy. ResetItem and RecycleItem switch that object on and off, and skip an item
 * that no longer resolves to a component.
 */
#pragma once
// Builds pooled components as copies of a template component; items leave the pool active and
// enter it inactive.
#include <string>

#include "core/objects/object_builder.h"
#include "core/util/type_name.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace qv {

template <class T>
requires std::is_base_of_v<Component, T>
class MonoBuilder : public IObjectBuilder<T> {
 public:
  using Item = typename IObjectBuilder<T>::Item;

  explicit MonoBuilder(Ref<T> template_component) : gameObject(template_component) {}

  Item BuildItem() override {
    T* source = gameObject.get();
    // The template is held by reference and can be gone by now; the failure is logged and an empty
    // item returned, so callers must check the result.
    if (!source) {
      Log::Error("MonoBuilder<" + TypeName<T>() + ">: the template is gone");
      return {};
    }
    SceneObject* copy = SceneObject::Instantiate(source->object());
    T* item = copy ? copy->GetComponent<T>() : nullptr;
    if (!item) Log::Error("MonoBuilder<" + TypeName<T>() + ">: the copy has no such component");
    return Item(item);
  }
  void ResetItem(const Item& item) override {
    if (T* t = item.get()) t->object().SetActive(true);
  }
  void RecycleItem(const Item& item) override {
    if (T* t = item.get()) t->object().SetActive(false);
  }

  // The template component.
  Ref<T> gameObject;
};

}  // namespace qv
