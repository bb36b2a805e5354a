#pragma once
// Base of the managers that live as components in a scene: the component of type T created last
// is T's instance.
//
//   class AudioController : public MonoSingleton<AudioController> { ... };
//   if (auto* audio = AudioController::Instance()) audio->PlayEffect("click");
//
// A derived Awake must call MonoSingleton<T>::Awake().
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

template <class T>
class MonoSingleton : public Component {
 public:
  // The instance, or nullptr before any was created and once it has been destroyed.
  static T* Instance() { return instance_.get(); }

  void Awake() override { instance_ = Ref<T>(static_cast<T*>(this)); }

 private:
  inline static Ref<T> instance_;
};

}  // namespace qv
