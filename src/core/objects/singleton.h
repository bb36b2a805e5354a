#pragma once
// Base of the managers created on demand: Prepare() makes the one instance, on an object of its own
// named after the class and kept across scene loads, whenever there is no living one.
//
//   class TriggerManager : public Singleton<TriggerManager> {
//    public:
//     static TriggerManager* Get() { Prepare(); return _instance.get(); }
//   };
//
// A derived OnDestroy must call Singleton<T>::OnDestroy().
#include "core/util/type_name.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace qv {

template <class T>
class Singleton : public Component {
 public:
  // Call before each use of the instance.
  static void Prepare() {
    if (_instance.alive()) return;
    // Registered before T's Awake runs (at the end of the scope), so an Awake that reaches for
    // the instance finds it instead of making a second one.
    BuildScope scope;
    SceneObject* object = SceneObject::Create(TypeName<T>());
    _instance = Ref<T>(object->AddComponent<T>());
    SceneManager::DontDestroyOnLoad(object);
  }

  void OnDestroy() override {
    // Only the registered instance lets go: a stray second copy must not orphan the first.
    if (_instance.get() == static_cast<T*>(this)) _instance.reset();
  }

 protected:
  inline static Ref<T> _instance;
};

}  // namespace qv
