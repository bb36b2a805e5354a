#pragma once
// A damped spring moving one number towards a target with overshoot and settling. It integrates
// in fixed sub-steps of 1 ms (fourth-order Runge-Kutta), at most 64 ms per advance.
#include <vector>

#include "ui/fx/spring_config.h"

namespace qv {

struct SpringState {
  float position = 0;
  float velocity = 0;
};

class Spring;

class ISpringListener {
 public:
  virtual ~ISpringListener() = default;
  virtual void OnSpringUpdate(Spring& spring) = 0;
  virtual void OnSpringAtRest(Spring& spring) = 0;
  virtual void OnSpringActivate(Spring& spring) = 0;
  virtual void OnSpringEndStateChange(Spring& spring) = 0;
};

class Spring {
 public:
  static constexpr float MaxDeltaTime = 0.064f;
  static constexpr float SolverTimestep = 0.001f;

  Spring() : Spring(SpringConfig::Default()) {}
  explicit Spring(const SpringConfig& config) : config_(config) {}

  const SpringConfig& GetSpringConfig() const { return config_; }
  void SetSpringConfig(const SpringConfig& config) { config_ = config; }
  float GetRestSpeedThreshold() const { return restSpeedThreshold_; }
  void SetRestSpeedThreshold(float v) { restSpeedThreshold_ = v; }
  float GetRestDisplacementThreshold() const { return restDisplacementThreshold_; }
  void SetRestDisplacementThreshold(float v) { restDisplacementThreshold_ = v; }

  float GetCurrentValue() const { return currentState_.position; }
  float GetVelocity() const { return currentState_.velocity; }
  void SetVelocity(float v) { currentState_.velocity = v; }
  float GetEndValue() const { return endValue_; }
  float GetStartValue() const { return startValue_; }
  bool WasAtRest() const { return wasAtRest_; }

  void SetCurrentValue(float value, bool setAtRest = true);
  void SetEndValue(float value);
  void SetCurrentAndEndValue(float current, float end, bool setAtRest);
  void SetAtRest();
  void SetAtRestToEnd();

  bool IsAtRest() const;
  float GetDisplacementDistance(const SpringState& state) const;
  float GetCurrentDisplacementDistance() const { return GetDisplacementDistance(currentState_); }
  bool IsCurrentValueApproximately(float value) const;

  // Appends unless already listening. Not to be called from inside a notification.
  void AddListener(ISpringListener* listener);
  bool RemoveListener(ISpringListener* listener);
  void RemoveAllListeners() { listeners_.clear(); }

  // Integrates min(dt, MaxDeltaTime) seconds and notifies; nothing while it stays at rest.
  void Advance(float dt);

 private:
  SpringConfig config_;
  SpringState previousState_;
  SpringState currentState_;
  SpringState tempState_;
  float startValue_ = 0;
  float endValue_ = 0;
  bool wasAtRest_ = true;
  float timeAccumulator_ = 0;
  float restSpeedThreshold_ = 0.005f;
  float restDisplacementThreshold_ = 0.005f;
  std::vector<ISpringListener*> listeners_;
};

}  // namespace qv
