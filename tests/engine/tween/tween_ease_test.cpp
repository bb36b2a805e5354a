/*
 * Pins down the easing functions as plain maths, with no tween or manager involved. EvaluateEase
 * maps a progress to an eased value, with optional parameters for overshoot, amplitude and
 * flashes. General rules are checked first, such as the end points and the mirror symmetry of in
 * and out, then single known values and the effect of the parameters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"
#include "engine/util/math_types.h"

namespace qv {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Casts each index to an Ease, so the enum values must run from 0 without gaps up to kEaseCount.
  // An ease added within that range is covered with no change here.
  for (int i = 0; i < kEaseCount; ++i) {
    Ease ease = static_cast<Ease>(i);
    EXPECT_NEAR(EvaluateEase(ease, 0.f), 0.f, 1e-5f) << "ease #" << i;
    EXPECT_NEAR(EvaluateEase(ease, 1.f), 1.f, 1e-5f) << "ease #" << i;
    // Outside 0..1 the progress is clamped, never extrapolated.
    EXPECT_NEAR(EvaluateEase(ease, -0.5f), 0.f, 1e-5f) << "ease #" << i;
    EXPECT_NEAR(EvaluateEase(ease, 2.f), 1.f, 1e-5f) << "ease #" << i;
  }
}

TEST(EaseTest, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The numbers come from the formulas: in-out quad at 0.25 is 2 * 0.25^2 = 0.125, in-out quart is
  // 8 * 0.25^4 = 0.03125, and in-expo at 0.5 is 2^-5 = 0.03125. Out-back is above 1 on purpose,
  // since it passes the end before it settles.
  const Case cases[] = {
      {Ease::kLinear, 0.3f, 0.3f},
      {Ease::kInQuad, 0.5f, 0.25f},
      {Ease::kOutQuad, 0.5f, 0.75f},
      {Ease::kInOutQuad, 0.25f, 0.125f},
      {Ease::kInCubic, 0.5f, 0.125f},
      {Ease::kOutCubic, 0.5f, 0.875f},
      {Ease::kInOutQuart, 0.25f, 0.03125f},
      {Ease::kOutQuint, 0.5f, 1.f - 0.03125f},
      {Ease::kInSine, 0.5f, 1.f - std::sqrt(0.5f)},
      {Ease::kInOutSine, 0.5f, 0.5f},
      {Ease::kInExpo, 0.5f, 0.03125f},
      {Ease::kOutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::kOutBounce, 0.5f, 0.765625f},
      {Ease::kInBounce, 0.5f, 1.f - 0.765625f},
      {Ease::kInOutBack, 0.5f, 0.5f},
      {Ease::kOutBack, 0.5f, 1.0876975f},
      {Ease::kFlash, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
        << "ease #" << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
  const Ease pairs[][2] = {
      {Ease::kInQuad, Ease::kOutQuad},     {Ease::kInCubic, Ease::kOutCubic},
      {Ease::kInSine, Ease::kOutSine},     {Ease::kInExpo, Ease::kOutExpo},
      {Ease::kInCirc, Ease::kOutCirc},     {Ease::kInBack, Ease::kOutBack},
      {Ease::kInBounce, Ease::kOutBounce}, {Ease::kInElastic, Ease::kOutElastic}};
  for (const auto& pair : pairs) {
    for (float t : {0.1f, 0.35f, 0.8f}) {
      // An in curve is its out curve turned by half a circle: in-quad at 0.1 is 0.01, and out-quad
      // at 0.9 is 0.99.
      EXPECT_NEAR(EvaluateEase(pair[0], t), 1.f - EvaluateEase(pair[1], 1.f - t), 1e-4f)
          << "ease #" << static_cast<int>(pair[0]) << " at " << t;
    }
  }
}

TEST(EaseTest, BackOvershootAndElasticAmplitudeShapeTheSwing) {
  // Without overshoot Back is a plain cubic.
  EaseParams none;
  none.overshoot = 0;
  EXPECT_NEAR(EvaluateEase(Ease::kInBack, 0.5f, none), 0.125f, 1e-6f);
  // More overshoot swings further below zero.
  EaseParams big;
  big.overshoot = 3;
  EXPECT_LT(EvaluateEase(Ease::kInBack, 0.3f, big), EvaluateEase(Ease::kInBack, 0.3f));
  EXPECT_LT(EvaluateEase(Ease::kInBack, 0.3f), 0.f);

  // Out-elastic shoots past 1, so the two are compared by their highest sample. Where that peak
  // lies needn't be known.
  float peak = 0, peak_big = 0;
  EaseParams tall;
  tall.amplitude = 2;
  for (int i = 0; i <= 200; ++i) {
    float t = i / 200.f;
    peak = std::max(peak, EvaluateEase(Ease::kOutElastic, t));
    peak_big = std::max(peak_big, EvaluateEase(Ease::kOutElastic, t, tall));
  }
  EXPECT_GT(peak, 1.2f);
  EXPECT_GT(peak_big, peak);
}

TEST(EaseTest, FlashBlinksTheGivenNumberOfTimes) {
  for (int flashes : {1, 2, 3}) {
    EaseParams params;
    params.flashes = flashes;
    int peaks = 0;
    // The slope starts as positive so that the first rise counts as a rise from the very first
    // sample.
    float prev = 0, prev_slope = 1;
    for (int i = 1; i <= 600; ++i) {
      float v = EvaluateEase(Ease::kFlash, i / 600.f, params);
      float slope = v - prev;
      // A peak is where rising turns into level or falling. The last rise stops at progress 1 with
      // nothing after it, so it isn't counted here and is added in the check below.
      if (prev_slope > 0 && slope <= 0) ++peaks;
      prev_slope = slope;
      prev = v;
    }
    // The last peak is the end itself.
    EXPECT_EQ(peaks + 1, flashes) << flashes;
  }
  // Between two blinks it goes all the way back to the start.
  EXPECT_NEAR(EvaluateEase(Ease::kFlash, 2.f / 3.f), 0.f, 1e-5f);
  // In bunches the blinks late: early on it has moved less than the plain flash.
  EXPECT_LT(EvaluateEase(Ease::kInFlash, 0.2f), EvaluateEase(Ease::kFlash, 0.2f));
  // At 0.2 the default flash is still on its first rise, so more or less progress reads directly
  // as a higher or lower value.
  EXPECT_GT(EvaluateEase(Ease::kOutFlash, 0.2f), EvaluateEase(Ease::kFlash, 0.2f));
}

}  // namespace
}  // namespace qv
