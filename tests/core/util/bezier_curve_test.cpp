/*
 * Compares the points that GetBeizerList places on a three-point curve with lists worked out by
 * hand, including counts that give no points.
 */
#include "core/util/bezier_curve.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(BezierCurveTest, PointsLeaveOutTheStartAndEndOnTheEnd) {
  const Vector3 s(0, 0, 0), c(1, 2, 0), e(2, 0, 4);
  struct Case {
    int count;
    std::vector<Vector3> want;
  };
  // Point i sits at t = (i + 1) / count. With a count of 4 the first has t = 0.25 and weights
  // 0.5625, 0.375 and 0.0625, so x = 0.375 * 1 + 0.0625 * 2 = 0.5.
  const Case cases[] = {
      {0, {}},
      {-3, {}},
      {1, {e}},
      {2, {{1, 1, 1}, e}},  // t = 0.5: 0.25 s + 0.5 c + 0.25 e
      {4, {{0.5f, 0.75f, 0.25f}, {1, 1, 1}, {1.5f, 0.75f, 2.25f}, e}},
  };
  for (const auto& k : cases) {
    auto got = BezierCurve::GetBeizerList(s, c, e, k.count);
    ASSERT_EQ(got.size(), k.want.size()) << k.count;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, k.want[i].x, 1e-5f);
      EXPECT_NEAR(got[i].y, k.want[i].y, 1e-5f);
      EXPECT_NEAR(got[i].z, k.want[i].z, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace qv
