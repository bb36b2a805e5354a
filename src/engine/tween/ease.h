#pragma once
// Easing functions: map linear progress 0..1 to eased progress. Every ease starts at 0 and ends
// at 1; Back and Elastic pass beyond the range in between.
namespace qv {

enum class Ease {
  kLinear,
  kInSine,
  kOutSine,
  kInOutSine,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInQuint,
  kOutQuint,
  kInOutQuint,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInCirc,
  kOutCirc,
  kInOutCirc,
  kInElastic,
  kOutElastic,
  kInOutElastic,
  kInBack,
  kOutBack,
  kInOutBack,
  kInBounce,
  kOutBounce,
  kInOutBounce,
  // The value blinks between start and end `flashes` times and settles on the end;
  // In/Out/InOut bunch the blinks towards the end, the start or both ends.
  kFlash,
  kInFlash,
  kOutFlash,
  kInOutFlash,
};

// The ease a tween gets when nobody names one.
constexpr Ease kDefaultEase = Ease::kOutQuad;
constexpr int kEaseCount = static_cast<int>(Ease::kInOutFlash) + 1;

struct EaseParams {
  float overshoot = 1.70158f;  // Back: how far it swings past the ends
  float amplitude = 1.f;       // Elastic: swing height (values below 1 count as 1)
  float period = 0.f;          // Elastic: swing period; 0 picks 0.3 (0.45 for InOut)
  int flashes = 2;             // Flash family: number of blinks (at least 1)
};

// Eased progress for `t`, which is clamped to 0..1 first.
float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

}  // namespace qv
