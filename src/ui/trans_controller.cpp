/*
 * Plays in-scene cover effects by type, and serves as DelayScheduler's fallback host while it
 * lives.
 */
#include "ui/trans_controller.h"

#include "core/delay_scheduler.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "ui/transition_base.h"

namespace qv {

void TransController::Awake() {
  MonoSingleton<TransController>::Awake();
  DelayScheduler::SetFallbackHost(this);
}

void TransController::OnDestroy() {
  // Another host may have registered since Awake, so only this object's own registration is
  // withdrawn.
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
    // Initialize or OnEnter may destroy the effect; the Ref then reads as null, and the caller
    // gets null too.
    Ref<TransitionBase> ref(effect);
    effect->Initialize();
    if (ref) ref->OnEnter();
    return ref.get();
  }
  return nullptr;
}

}  // namespace qv
