/*
 * Moves a value towards endValue_ by integrating tension and friction, and tells the listeners
 * about it. Setters change the current or target state directly; Advance then consumes time in
 * fixed sub-steps, blends the leftover time into the result and snaps the spring once it is slow
 * and close enough. wasAtRest_ carries the resting state from one Advance to the next, which
 * decides when activation and rest are reported.
 */
#include "ui/fx/spring.h"

#include <algorithm>
#include <cmath>

namespace qv {

void Spring::SetCurrentValue(float value, bool setAtRest) {
  startValue_ = value;
  currentState_.position = value;
  for (auto* l : listeners_) l->OnSpringUpdate(*this);
  if (setAtRest) SetAtRest();
}

void Spring::SetEndValue(float value) {
  // A resting spring given the target it already has stays quiet: no listener is called.
  if (value == endValue_ && IsAtRest()) return;
  startValue_ = currentState_.position;
  endValue_ = value;
  for (auto* l : listeners_) l->OnSpringEndStateChange(*this);
}

void Spring::SetCurrentAndEndValue(float current, float end, bool setAtRest) {
  startValue_ = current;
  currentState_.position = current;
  // SetAtRest overwrites endValue_ with the current position, so the requested end must be stored
  // after it.
  if (setAtRest) SetAtRest();
  endValue_ = end;
  for (auto* l : listeners_) l->OnSpringEndStateChange(*this);
  for (auto* l : listeners_) l->OnSpringUpdate(*this);
}

void Spring::SetAtRest() {
  endValue_ = currentState_.position;
  tempState_.position = currentState_.position;
  currentState_.velocity = 0;
}

void Spring::SetAtRestToEnd() {
  currentState_.position = endValue_;
  tempState_.position = currentState_.position;
  currentState_.velocity = 0;
}

float Spring::GetDisplacementDistance(const SpringState& state) const {
  return std::fabs(endValue_ - state.position);
}

bool Spring::IsAtRest() const {
  // Speed and distance must both be small: a spring swinging through its target is close but fast.
  // Without tension nothing pulls it, so it counts as resting at any speed.
  return (std::fabs(currentState_.velocity) <= restSpeedThreshold_ &&
          GetDisplacementDistance(currentState_) <= restDisplacementThreshold_) ||
         config_.tension == 0;
}

bool Spring::IsCurrentValueApproximately(float value) const {
  return std::fabs(currentState_.position - value) <= restDisplacementThreshold_;
}

void Spring::AddListener(ISpringListener* listener) {
  if (!listener) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

bool Spring::RemoveListener(ISpringListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void Spring::Advance(float dt) {
  bool atRest = IsAtRest();
  // Both flags are needed. After SetAtRest halts a moving spring wasAtRest_ is still false, so one
  // more pass runs and reports the rest.
  if (atRest && wasAtRest_) return;

  // A 0.5 s hitch counts as 0.064 s, which bounds the loop below to about 64 sub-steps; the spring
  // lags instead of catching up.
  timeAccumulator_ += std::min(dt, MaxDeltaTime);

  const float k = config_.tension;
  const float c = config_.friction;
  const float E = endValue_;
  float x = currentState_.position;
  float v = currentState_.velocity;
  float tx = tempState_.position;
  float tv = tempState_.velocity;
  const float h = SolverTimestep;

  while (timeAccumulator_ > SolverTimestep) {
    timeAccumulator_ -= SolverTimestep;
    // True only in the last sub-step of this call.
    if (timeAccumulator_ < SolverTimestep) {
      // The state before the last sub-step, so the remainder blends between the last two solver
      // states.
      previousState_.position = x;
      previousState_.velocity = v;
    }
    // Note: the first stage reads tx, left over from the previous sub-step's last stage, not x.
    float aV = v;
    float aA = k * (E - tx) - c * v;
    float bV = v + aA * h / 2;
    float bA = k * (E - (x + aV * h / 2)) - c * bV;
    float cV = v + bA * h / 2;
    float cA = k * (E - (x + bV * h / 2)) - c * cV;
    tx = x + cV * h;
    tv = v + cA * h;
    float dA = k * (E - tx) - c * tv;
    x += h * (aV + 2 * (bV + cV) + tv) / 6;
    v += h * (aA + 2 * (bA + cA) + dA) / 6;
  }

  tempState_.position = tx;
  tempState_.velocity = tv;
  currentState_.position = x;
  currentState_.velocity = v;

  if (timeAccumulator_ > 0) {
    // With 0.4 ms left over alpha is 0.4, giving 40 % of the newest solver state and 60 % of the
    // one before.
    float alpha = timeAccumulator_ / SolverTimestep;
    currentState_.position = currentState_.position * alpha + previousState_.position * (1 - alpha);
    currentState_.velocity = currentState_.velocity * alpha + previousState_.velocity * (1 - alpha);
  }

  if (IsAtRest()) {
    // With tension the value snaps onto the target, removing the last small gap. Without it the
    // target moves to wherever the value is.
    if (k > 0) {
      startValue_ = endValue_;
      currentState_.position = endValue_;
    } else {
      endValue_ = currentState_.position;
      startValue_ = endValue_;
    }
    currentState_.velocity = 0;
    atRest = true;
  }

  // A resting spring that was not disturbed has already returned above, so wasAtRest_ being true
  // here means it has just been set in motion.
  bool activate = wasAtRest_;
  if (wasAtRest_) wasAtRest_ = false;
  if (atRest) wasAtRest_ = true;

  // Each listener gets activate, update and at-rest in that order before the next listener is
  // called.
  for (auto* l : listeners_) {
    if (activate) l->OnSpringActivate(*this);
    l->OnSpringUpdate(*this);
    if (atRest) l->OnSpringAtRest(*this);
  }
}

}  // namespace qv
