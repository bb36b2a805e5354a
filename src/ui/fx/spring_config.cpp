/*
 * Computes tension and friction from speed and bounciness, and holds the shared default
 * configuration. Tension comes from speed alone; friction depends on that tension and on
 * bounciness, so tension must be computed first.
 */
#include "ui/fx/spring_config.h"

namespace qv {

BouncyConversion::BouncyConversion(float speed, float bounciness)
    : speed_(speed), bounciness_(bounciness) {
  // The designers' speed and bounciness scales turned into the solver's tension and friction.
  bouncyTension_ = SpringUtil::MapValueFromRangeToRange(speed / 1.7f, 0, 20, 0.5f, 200);
  float b = SpringUtil::MapValueFromRangeToRange(bounciness / 1.7f, 0, 20, 0, 0.8f);
  // More bounce means less friction: bounciness 17 gives b = 0.4 and q = 0.64, leaving 36 % of the
  // tension's own friction plus 0.0064.
  float q = 2 * b - b * b;
  bouncyFriction_ = q * 0.01f + (1 - q) * FrictionForTension(bouncyTension_);
}

float BouncyConversion::FrictionForTension(float t) {
  if (t <= 18) return 0.0007f * t * t * t - 0.031f * t * t + 0.64f * t + 1.28f;
  if (t <= 44) return 0.000044f * t * t * t - 0.006f * t * t + 0.36f * t + 2;
  if (t > 44) return 0.00000045f * t * t * t - 0.000332f * t * t + 0.1078f * t + 5.84f;
  return 0;  // not a number
}

const SpringConfig& SpringConfig::Default() {
  // Built on first use, so static initialisers elsewhere can call this in any order.
  static const SpringConfig config(OrigamiValueConverter::GetTensionFromOrigamiValue(40),
                                   OrigamiValueConverter::GetFrictionFromOrigamiValue(7));
  return config;
}

}  // namespace qv
