/*
 * The spring calls the four listener overrides, and each hands the call to its matching action
 * through Call. The origami values are kept beside the spring because Awake builds the spring from
 * them.
 */
#pragma once
// Component owning one spring, advanced at every fixed physics step; forwards the spring's
// notifications to optional actions.
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "ui/fx/spring.h"

namespace qv {

class SpringAction : public Component, public ISpringListener {
 public:
  using Action = std::function<void(Spring&)>;

  SpringAction() = default;
  SpringAction(const SpringAction& other);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Origami values; the spring gets FromOrigamiTensionAndFriction of them.
  void SetSpringConfig(float tension, float friction);
  void SetCurrentAndEndValue(float current, float end, bool setAtRest);
  void SetAtRest() { spring_.SetAtRest(); }
  void SetAtRestToEnd() { spring_.SetAtRestToEnd(); }

  // A configuration set directly through this reference does not reach tension_ and friction_, so
  // the getters below keep their old values.
  Spring& spring() { return spring_; }
  float tension() const { return tension_; }
  float friction() const { return friction_; }

  // Actions run synchronously, inside the Advance or setter call that caused them.
  Action OnUpdate;
  Action OnAtRest;
  Action OnActivate;
  Action OnEndStateChange;

  void OnSpringUpdate(Spring& s) override { Call(OnUpdate, s); }
  void OnSpringAtRest(Spring& s) override { Call(OnAtRest, s); }
  void OnSpringActivate(Spring& s) override { Call(OnActivate, s); }
  void OnSpringEndStateChange(Spring& s) override { Call(OnEndStateChange, s); }

 private:
  static void Call(const Action& action, Spring& s) {
    // Calling an empty std::function throws, so actions nobody set are skipped.
    if (action) action(s);
  }

  // Origami units: 42 and 3 become a solver tension of 237.44 and a friction of 10. The spring_
  // initialiser repeats both numbers, so change them together.
  float tension_ = 42;
  float friction_ = 3;
  Spring spring_{SpringConfig::FromOrigamiTensionAndFriction(42, 3)};
};

}  // namespace qv
