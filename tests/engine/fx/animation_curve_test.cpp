/*
 * Checks how keyed curves evaluate between, on and outside their keys. Curves come from a factory,
 * a key list or AddKey, and Evaluate is compared with values worked out by hand. Keys are held in
 * time order, and the wrap modes decide which time inside the key range stands in for one outside
 * it.
 */
#include "engine/fx/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsThroughTheKeys) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.f);

  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3

  // Tangents change the shape between keys, never the keys themselves.
  AnimationCurve hump({{0, 0, 0, 4}, {1, 0, -4, 0}});
  EXPECT_FLOAT_EQ(hump.Evaluate(0.f), 0.f);
  EXPECT_FLOAT_EQ(hump.Evaluate(1.f), 0.f);
  EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 1.f);  // h10*4 + h11*(-4) = 0.125*4 + 0.125*4
}

TEST(AnimationCurveTest, KeysStaySortedAndUnique) {
  AnimationCurve c;
  // AddKey returns the index where the key landed, so the key at 0 also gets index 0 and pushes
  // the key at 1 up.
  EXPECT_EQ(c.AddKey(1, 10), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(0.5f, 5), 1);
  EXPECT_EQ(c.AddKey(0.5f, 7), -1);  // a second key at the same time is refused
  ASSERT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.keys()[2].time, 1.f);
  c.RemoveKey(1);
  c.RemoveKey(9);  // out of range: nothing
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurveTest, EdgeCasesAndWrapModes) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.f);
  AnimationCurve one({{2, 7, 0, 0}});
  EXPECT_EQ(one.Evaluate(-5), 7.f);

  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    CurveWrap wrap;
    float time;
    float expected;
  };
  const Case cases[] = {
      {CurveWrap::kClamp, 1.5f, 1.f},       {CurveWrap::kClamp, -1.f, 0.f},
      {CurveWrap::kLoop, 1.25f, 0.25f},     {CurveWrap::kLoop, -0.25f, 0.75f},
      {CurveWrap::kPingPong, 1.25f, 0.75f}, {CurveWrap::kPingPong, 2.25f, 0.25f},
  };
  for (const Case& c : cases) {
    // Both sides are set because the cases lie before the first key as well as after the last:
    // ping-pong at 1.25 is on its way back, 2 - 1.25 = 0.75, and loop at -0.25 wraps to 0.75.
    line.set_pre_wrap(c.wrap);
    line.set_post_wrap(c.wrap);
    EXPECT_NEAR(line.Evaluate(c.time), c.expected, 1e-5f)
        << static_cast<int>(c.wrap) << " at " << c.time;
  }

  // An infinite tangent holds the value until the next key.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1.f), 5.f);
}

}  // namespace
}  // namespace qv
