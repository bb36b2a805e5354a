/*
 * Works out eased progress from closed formulas, keeping no state between calls. EvaluateEase
 * clamps the progress, then picks a formula by the enum value; the bounce, elastic and flash
 * families go through helpers, the others are computed in place. Many Out and InOut shapes are the
 * In shape mirrored, so a change to one has to be carried over to its partners.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas joined at height 1. As kN is kD squared, the first arc reaches 1 at t = 1 / 2.75;
// the later ones dip to 0.75, 0.9375 and 0.984375 at their centres. Each centre belongs with its
// added constant: changing one alone opens a jump between arcs.
float OutBounce(float t) {
  constexpr float kN = 7.5625f;
  constexpr float kD = 2.75f;
  if (t < 1.f / kD) return kN * t * t;
  if (t < 2.f / kD) {
    t -= 1.5f / kD;
    return kN * t * t + 0.75f;
  }
  if (t < 2.5f / kD) {
    t -= 2.25f / kD;
    return kN * t * t + 0.9375f;
  }
  t -= 2.625f / kD;
  return kN * t * t + 0.984375f;
}

float Elastic(Ease ease, float t, const EaseParams& params) {
  // At its far end the wave has only shrunk to 2^-10 of its height, so both ends are returned
  // exactly.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  const bool in_out = ease == Ease::kInOutElastic;
  float p = params.period > 0.f ? params.period : (in_out ? 0.45f : 0.3f);
  float a = params.amplitude;
  float s;
  // asin(1 / a) has no value for a below 1, so such an a counts as 1, whose shift is a quarter
  // period. Either shift makes a * wave(0) equal -1: the out form starts at 0 and the in-out
  // halves meet at 0.5.
  if (a < 1.f) {
    a = 1.f;
    s = p / 4.f;
  } else {
    s = p / (2.f * kPiF) * std::asin(1.f / a);
  }
  auto wave = [&](float x) { return std::sin((x - s) * 2.f * kPiF / p); };
  switch (ease) {
    case Ease::kInElastic:
      return -(a * std::pow(2.f, 10.f * (t - 1.f)) * wave(t - 1.f));
    case Ease::kOutElastic:
      return a * std::pow(2.f, -10.f * t) * wave(t) + 1.f;
    default: {
      float x = 2.f * t - 1.f;
      if (x < 0.f) return -0.5f * a * std::pow(2.f, 10.f * x) * wave(x);
      return 0.5f * a * std::pow(2.f, -10.f * x) * wave(x) + 1.f;
    }
  }
}

// sin^2 over an odd number of quarter turns: 0 at the start, `flashes` peaks of 1, the last at 1.
float FlashWave(float u, int flashes) {
  // Two flashes make three quarter turns: peaks at u = 1/3 and u = 1, back to 0 at u = 2/3.
  float n = static_cast<float>(std::max(1, flashes));
  float s = std::sin((2.f * n - 1.f) * kPiF * u / 2.f);
  return s * s;
}

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParams& params) {
  t = std::clamp(t, 0.f, 1.f);
  const float inv = 1.f - t;
  const float back = params.overshoot;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInSine:
      return 1.f - std::cos(t * kPiF / 2.f);
    case Ease::kOutSine:
      return std::sin(t * kPiF / 2.f);
    case Ease::kInOutSine:
      return -(std::cos(kPiF * t) - 1.f) / 2.f;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return 1.f - inv * inv;
    case Ease::kInOutQuad:
      // The factor 2 brings both halves to 0.5 at the middle; higher powers need 4, 8 and 16 for
      // the same.
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * inv * inv;
    case Ease::kInCubic:
      return t * t * t;
    case Ease::kOutCubic:
      return 1.f - inv * inv * inv;
    case Ease::kInOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * inv * inv * inv;
    case Ease::kInQuart:
      return t * t * t * t;
    case Ease::kOutQuart:
      return 1.f - inv * inv * inv * inv;
    case Ease::kInOutQuart:
      return t < 0.5f ? 8.f * t * t * t * t : 1.f - 8.f * inv * inv * inv * inv;
    case Ease::kInQuint:
      return t * t * t * t * t;
    case Ease::kOutQuint:
      return 1.f - inv * inv * inv * inv * inv;
    case Ease::kInOutQuint:
      return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - 16.f * inv * inv * inv * inv * inv;
    case Ease::kInExpo:
      return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::kOutExpo:
      return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::kInOutExpo:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                      : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::kInCirc:
      return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
    case Ease::kOutCirc:
      return std::sqrt(std::max(0.f, 1.f - inv * inv));
    case Ease::kInOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                      : (std::sqrt(std::max(0.f, 1.f - 4.f * inv * inv)) + 1.f) / 2.f;
    case Ease::kInElastic:
    case Ease::kOutElastic:
    case Ease::kInOutElastic:
      return Elastic(ease, t, params);
    case Ease::kInBack:
      return (back + 1.f) * t * t * t - back * t * t;
    case Ease::kOutBack:
      return 1.f - ((back + 1.f) * inv * inv * inv - back * inv * inv);
    case Ease::kInOutBack: {
      // Each half is drawn at half height, which would halve the swing too. The larger factor
      // makes up for it: with the default overshoot the dip stays near 0.1, as in kInBack.
      const float s = back * 1.525f;
      if (t < 0.5f) {
        float x = 2.f * t;
        return x * x * ((s + 1.f) * x - s) / 2.f;
      }
      float x = 2.f * t - 2.f;
      return (x * x * ((s + 1.f) * x + s) + 2.f) / 2.f;
    }
    case Ease::kInBounce:
      return 1.f - OutBounce(inv);
    case Ease::kOutBounce:
      return OutBounce(t);
    case Ease::kInOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    case Ease::kFlash:
      return FlashWave(t, params.flashes);
    case Ease::kInFlash:
      // The progress is bent before the wave, not after: with two flashes the first peak moves
      // from t = 0.33 to about 0.58.
      return FlashWave(t * t, params.flashes);
    case Ease::kOutFlash:
      return FlashWave(1.f - inv * inv, params.flashes);
    case Ease::kInOutFlash:
      return FlashWave(t < 0.5f ? 2.f * t * t : 1.f - 2.f * inv * inv, params.flashes);
  }
  // Only a value outside the named eases gets here; it plays as linear.
  return t;
}

}  // namespace qv
