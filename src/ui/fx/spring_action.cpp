/*
 * Ties a spring to the component's life: Awake builds it and starts listening, FixedUpdate
 * advances it, and OnDestroy drops the listener and the actions.
 */
#include "ui/fx/spring_action.h"

#include "engine/scene/time.h"

namespace qv {

// Leaves the spring out on purpose of ownership: its listener list holds pointers to the original.
// The copy keeps a default spring until its own Awake.
SpringAction::SpringAction(const SpringAction& other)
    : Component(other),
      ISpringListener(other),
      OnUpdate(other.OnUpdate),
      OnAtRest(other.OnAtRest),
      OnActivate(other.OnActivate),
      OnEndStateChange(other.OnEndStateChange),
      tension_(other.tension_),
      friction_(other.friction_) {}

void SpringAction::Awake() {
  // Replaces the whole spring, so values set on it earlier are lost and the listener has to be
  // added afterwards.
  spring_ = Spring(SpringConfig::FromOrigamiTensionAndFriction(tension_, friction_));
  spring_.AddListener(this);
}

void SpringAction::FixedUpdate() { spring_.Advance(Time::fixedDeltaTime()); }

void SpringAction::OnDestroy() {
  spring_.RemoveAllListeners();
  OnUpdate = nullptr;
  OnAtRest = nullptr;
  OnActivate = nullptr;
  OnEndStateChange = nullptr;
}

void SpringAction::SetSpringConfig(float tension, float friction) {
  tension_ = tension;
  friction_ = friction;
  spring_.SetSpringConfig(SpringConfig::FromOrigamiTensionAndFriction(tension, friction));
}

void SpringAction::SetCurrentAndEndValue(float current, float end, bool setAtRest) {
  spring_.SetCurrentAndEndValue(current, end, setAtRest);
}

}  // namespace qv
