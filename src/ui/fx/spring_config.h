/*
 * Converts between two scales of spring values and stores the solver's pair. Origami values go
 * through linear formulas, while speed and bounciness first pass through BouncyConversion and then
 * through the same formulas. Spring reads the resulting tension and friction directly.
 */
#pragma once
// Tension and friction of a damped spring, and the converters from designer-friendly values.
#include <cmath>

namespace qv {

class OrigamiValueConverter {
 public:
  // Zero is kept as zero, meaning no pull at all; the linear formula alone would give 85.4.
  static float GetTensionFromOrigamiValue(float v) { return v == 0 ? 0 : (v - 30) * 3.62f + 194; }
  static float GetOrigamiValueFromTension(float t) { return t == 0 ? 0 : (t - 194) / 3.62f + 30; }
  // Zero stays zero here too, where the formula alone would give 1.
  static float GetFrictionFromOrigamiValue(float v) { return v == 0 ? 0 : (v - 8) * 3 + 25; }
  static float GetOrigamiValueFromFriction(float f) { return f == 0 ? 0 : (f - 25) / 3 + 8; }
};

class SpringUtil {
 public:
  // Linear and not clamped, so input outside the source range lands outside the target range. The
  // source range must not be empty, as its width is the divisor. Mapping 10 from 0..20 to 0..0.8
  // gives 0.4.
  static float MapValueFromRangeToRange(float value, float fromLow, float fromHigh, float toLow,
                                        float toHigh) {
    return (value - fromLow) / (fromHigh - fromLow) * (toHigh - toLow) + toLow;
  }
  static float Clamp(float value, float low, float high) {
    // fmax and fmin ignore a NaN operand, so a NaN value comes out as low.
    return std::fmin(std::fmax(value, low), high);
  }
};

// Speed and bounciness (0..20 each, as designers give them) turned into origami values.
class BouncyConversion {
 public:
  BouncyConversion(float speed, float bounciness);

  float speed() const { return speed_; }
  float bounciness() const { return bounciness_; }
  float bouncyTension() const { return bouncyTension_; }
  float bouncyFriction() const { return bouncyFriction_; }

  static float Normalize(float value, float start, float end) {
    return (value - start) / (end - start);
  }
  static float FrictionForTension(float tension);

 private:
  float speed_;
  float bounciness_;
  float bouncyTension_;
  float bouncyFriction_;
};

class SpringConfig {
 public:
  // Copies the shared default, which is itself built with the two-value constructor, so this does
  // not recurse.
  SpringConfig() : SpringConfig(Default()) {}
  SpringConfig(float tension, float friction) : tension(tension), friction(friction) {}

  static SpringConfig FromOrigamiTensionAndFriction(float origamiTension, float origamiFriction) {
    return {OrigamiValueConverter::GetTensionFromOrigamiValue(origamiTension),
            OrigamiValueConverter::GetFrictionFromOrigamiValue(origamiFriction)};
  }
  static SpringConfig FromBouncinessAndSpeed(float bounciness, float speed) {
    // The constructor takes speed first, the reverse of this function's parameters.
    BouncyConversion c(speed, bounciness);
    return FromOrigamiTensionAndFriction(c.bouncyTension(), c.bouncyFriction());
  }
  // Origami (40, 7): tension 230.2, friction 22.
  static const SpringConfig& Default();

  // Solver units, not origami units.
  float tension;
  float friction;
};

}  // namespace qv
