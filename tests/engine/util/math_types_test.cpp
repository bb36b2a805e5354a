/*
 * Checks that a rectangle contains its own corners, excludes a point just outside, and finds its
 * centre.
 */
#include "engine/util/math_types.h"

#include <gtest/gtest.h>

namespace qv {
TEST(RectTest, ContainsIsInclusiveOfEdges) {
  Rect r(0, 0, 10, 20);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({10.01f, 5}));
  EXPECT_EQ(r.center(), Vector2(5, 10));
}
}  // namespace qv
