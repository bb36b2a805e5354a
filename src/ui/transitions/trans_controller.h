#pragma once
// Starts the in-scene cover effects by type (the game page covers its board with a blind between
// levels). Also the fallback host of the delay scheduler, so delayed work whose own host is gone
// still runs: put it on an object kept across scene loads (the master object).
//
//   if (TransitionBase* t = TransController::Instance()->OnTransition(TransEffectType::Blind)) {
//     t->OnEnterCallback = [](TransitionBase* e) { ...; e->OnExit(); };
//     t->OnExitCallback = [](TransitionBase* e) { e->DestroySelf(); };
//   }
#include <string>
#include <vector>

#include "core/objects/mono_singleton.h"

namespace qv {

class TransitionBase;

enum class TransEffectType { Blind = 0, Flash = 1 };

class TransController : public MonoSingleton<TransController> {
 public:
  struct Pair {
    TransEffectType type = TransEffectType::Blind;
    std::string transition;  // template path of the effect
  };
  std::vector<Pair> transitions;

  void Awake() override;
  void OnDestroy() override;

  // A new effect from the first pair of that type, initialised and playing in; none (and nothing
  // created) when no pair has the type or its template builds no effect.
  TransitionBase* OnTransition(TransEffectType type);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
