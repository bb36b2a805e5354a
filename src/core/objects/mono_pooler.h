#pragma once
// A last-in, first-out pool of copies of a template object's T component (T derives from
// MonoPoolObject). It starts with at least one object and grows by `increaseSize` objects whenever
// it runs dry. Objects out of the pool are the user's; the pool never destroys an object.
//
//   MonoPooler<Bar> bars(barTemplate, 4, 4);
//   Bar* bar = bars.NextAvailableObject(true);  ...  bars.AddObjectToPool(bar);
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "core/objects/mono_pool_object.h"
#include "core/util/type_name.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace qv {

template <class T>
requires std::is_base_of_v<MonoPoolObject, T>
class MonoPooler {
 public:
  MonoPooler(SceneObject* prefab, int initial_size, int increase_size)
      : objPrefab(prefab ? prefab->GetComponent<T>() : nullptr), increaseSize(increase_size) {
    if (!objPrefab) Log::Error("MonoPooler<" + TypeName<T>() + ">: template without the component");
    PopulateObject(std::max(initial_size, 1));
  }
  virtual ~MonoPooler() = default;
  MonoPooler(const MonoPooler&) = delete;
  MonoPooler& operator=(const MonoPooler&) = delete;

  // Parks the object (OnKill) on top of the stack. Users return objects this way too.
  virtual void AddObjectToPool(T* object) {
    if (!object) return;
    object->OnKill();
    availableObjStack.push_back(Ref<T>(object));
  }

  // The object parked last, revived; the pool grows first when it is empty. Objects destroyed
  // while parked (a scene load) are passed over. nullptr only when no copy can be made.
  virtual T* NextAvailableObject(bool activate) {
    T* object = PopLive();
    if (!object) {
      PopulateObject(increaseSize);
      object = PopLive();
    }
    if (!object) {
      Log::Error("MonoPooler<" + TypeName<T>() + ">: no object to hand out");
      return nullptr;
    }
    object->OnRevive(activate);
    return object;
  }

  // Forgets every parked object (OnDispose, top of the stack first) and the template.
  virtual void Dispose() {
    while (!availableObjStack.empty()) {
      Ref<T> object = availableObjStack.back();
      availableObjStack.pop_back();
      if (T* t = object.get()) t->OnDispose();
    }
    availableObjStack.shrink_to_fit();
    objPrefab.reset();
  }

  // Makes `count` copies of the template, each initialised and parked.
  void PopulateObject(int count) {
    for (int i = 0; i < count; ++i) {
      T* source = objPrefab.get();
      if (!source) return;
      SceneObject* copy = SceneObject::Instantiate(source->object());
      T* object = copy ? copy->GetComponent<T>() : nullptr;
      if (!object) {
        Log::Error("MonoPooler<" + TypeName<T>() + ">: the copy has no such component");
        return;
      }
      object->OnInit();
      AddObjectToPool(object);
    }
  }

  // Parked objects, living or not.
  int Count() const { return static_cast<int>(availableObjStack.size()); }

 protected:
  T* PopLive() {
    while (!availableObjStack.empty()) {
      Ref<T> object = availableObjStack.back();
      availableObjStack.pop_back();
      if (T* t = object.get()) return t;
    }
    return nullptr;
  }

  Ref<T> objPrefab;
  std::vector<Ref<T>> availableObjStack;
  int increaseSize;
};

}  // namespace qv
