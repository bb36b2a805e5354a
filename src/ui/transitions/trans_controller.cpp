/*
 * Finds an effect's template by type, instantiates it and starts its entry, then hands it to the
 * caller, who sets its callbacks and ends it. From Awake to OnDestroy the component also offers
 * itself as host for delayed work.
 */
#include "ui/transitions/trans_controller.h"

#include "core/scenes/transition_base.h"
#include "core/time/delay_scheduler.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace qv {

void TransController::Awake() {
  MonoSingleton<TransController>::Awake();
  DelayScheduler::SetFallbackHost(this);
}

void TransController::OnDestroy() {
  // Another host may have been set since Awake, so the slot is cleared only if it still points
  // here.
  if (DelayScheduler::FallbackHost() == this) DelayScheduler::SetFallbackHost(nullptr);
}

TransitionBase* TransController::OnTransition(TransEffectType type) {
  for (const Pair& pair : transitions) {
    if (pair.type != type) continue;
    SceneObject* object = SceneManager::InstantiateTemplate(pair.transition);
    if (!object) return nullptr;
    TransitionBase* effect = object->GetComponent<TransitionBase>();
    if (!effect) {
      Log::Error("TransController: template \"" + pair.transition + "\" has no cover effect");
      SceneObject::DestroyImmediate(object);
      return nullptr;
    }
    // If the effect is destroyed during Initialize or OnEnter, the Ref reads null and the caller
    // gets null, not a dangling pointer.
    Ref<TransitionBase> ref(effect);
    effect->Initialize();
    if (ref) ref->OnEnter();
    return ref.get();
  }
  return nullptr;
}

}  // namespace qv
