#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/util/random.h"
#include "ui/fx/diamond_move_path.h"
#include "ui/fx/path_walker.h"
#include "ui/fx/smooth_path_util.h"

namespace qv {
namespace {

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

TEST(DiamondMovePathTest, RightUpIsFixedAndEndsOnTheTarget) {
  Random::SetGlobalSeed(11);
  auto path = DiamondMovePath::GetDiamondMovePath({0, 0, 5}, {8, 0, 5}, DiamondPathStyle::RightUp);
  ASSERT_EQ(path.size(), 100u);
  for (const auto& p : path) {
    EXPECT_EQ(p.z, 0.f);  // z of both ends is dropped
    EXPECT_FALSE(p == Vector3(0, 0, 0));
  }
  // The last points rest on the end; the control point (5, 4/3) pulls the curve up and right.
  EXPECT_EQ(path[99], Vector3(8, 0, 0));
  EXPECT_EQ(path[98], Vector3(8, 0, 0));
  EXPECT_EQ(path[60], Vector3(8, 0, 0));  // n is at most 50, so the curve is done by then
  float max_y = 0;
  for (const auto& p : path) max_y = std::max(max_y, p.y);
  EXPECT_NEAR(max_y, 2 * 0.25f * (4.f / 3.f), 0.05f);  // peak of the quadratic at t = 0.5
}

TEST(DiamondMovePathTest, StylesKeepTheirControlPointSide) {
  struct Case {
    DiamondPathStyle style;
    bool left_of_middle;  // x of the curve's middle
  };
  const Case cases[] = {{DiamondPathStyle::LeftUp, true}, {DiamondPathStyle::RightUp, false}};
  for (const auto& c : cases) {
    for (uint32_t seed = 1; seed < 20; ++seed) {
      Random::SetGlobalSeed(seed);
      auto path = DiamondMovePath::GetDiamondMovePath({0, 0, 0}, {0, 10, 0}, c.style);
      float min_x = 0, max_x = 0;
      for (const auto& p : path) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
      }
      if (c.left_of_middle) {
        EXPECT_LT(min_x, 0.f);
        EXPECT_EQ(max_x, 0.f);
      } else {
        EXPECT_GT(max_x, 0.f);
      }
      EXPECT_EQ(path.back(), Vector3(0, 10, 0));
    }
  }
}

TEST(DiamondMovePathTest, SamePointGivesThatPointEverywhere) {
  for (auto style :
       {DiamondPathStyle::LeftUp, DiamondPathStyle::RightUp, DiamondPathStyle::Circle}) {
    auto path = DiamondMovePath::GetDiamondMovePath({3, 4, 9}, {3, 4, 1}, style);
    for (const auto& p : path) EXPECT_EQ(p, Vector3(3, 4, 0));
  }
}

TEST(PathWalkerTest, WalksAtConstantSpeed) {
  PathWalker walker(1, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  EXPECT_EQ(walker.times(), (std::vector<float>{0, 3, 7}));
  EXPECT_EQ(walker.totalTime(), 7.f);
  struct Case {
    float t;
    std::vector<Vector3> path;
    int segment;
  };
  const Case cases[] = {
      {0, {{0, 0, 0}, {0, 0, 0}}, 0},
      {1.5f, {{0, 0, 0}, {1.5f, 0, 0}}, 0},
      {3, {{0, 0, 0}, {3, 0, 0}}, 0},
      {5, {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}}, 1},
      {7, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 1},
      {9, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 2},  // beyond the end: count - 1
  };
  for (const auto& c : cases) {
    int segment = -1;
    auto got = walker.CalculatePath(c.t, [&](int m) { segment = m; });
    ASSERT_EQ(got.size(), c.path.size()) << c.t;
    for (size_t i = 0; i < got.size(); ++i) ExpectNear(got[i], c.path[i]);
    EXPECT_EQ(segment, c.segment) << c.t;
  }
  EXPECT_FALSE(walker.isFinished(6.9f));
  EXPECT_TRUE(walker.isFinished(7));
}

TEST(PathWalkerTest, SinglePointAndRebuild) {
  PathWalker walker(2, {{1, 1, 0}});
  int segment = -1;
  auto got = walker.CalculatePath(3, [&](int m) { segment = m; });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], Vector3(1, 1, 0));
  EXPECT_EQ(segment, 0);
  EXPECT_TRUE(walker.isFinished(0));

  walker.Reset(2, {{0, 0, 0}, {0, 4, 0}});
  EXPECT_EQ(walker.totalTime(), 2.f);
  ExpectNear(walker.CalculatePath(1).back(), {0, 2, 0});
  // Repeated points add no time and do not break the interpolation.
  walker.Reset(1, {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  ExpectNear(walker.CalculatePath(1).back(), {1, 0, 0});
}

TEST(SmoothPathTest, SampleCountsAndEnds) {
  struct Case {
    std::vector<Vector3> points;
    int samples;
    size_t count;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}}, 8, 32},
      {{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 2, 0}}, 8, 56},
      {{{2, 2, 0}}, 8, 1},
      {{{0, 0, 0}, {1, 0, 0}}, 0, 0},
      {{}, 8, 0},
  };
  for (const auto& c : cases) {
    auto got = SmoothPathUtil::GetSmoothPoints(c.points, c.samples);
    EXPECT_EQ(got.size(), c.count);
    if (!got.empty()) ExpectNear(got.back(), c.points.back());
  }
  // Two points: every sample lies on the segment, moving forward, the first just past the start.
  auto line = SmoothPathUtil::GetSmoothPoints({{0, 0, 0}, {1, 0, 0}}, 8);
  float last_x = 0;
  for (const auto& p : line) {
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_GT(p.x, last_x - 1e-6f);
    last_x = p.x;
  }
  EXPECT_GT(line.front().x, 0.f);
}

TEST(SmoothPathTest, ClosedPathWrapsItsEnds) {
  std::vector<Vector3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  auto padded = SmoothPathUtil::PadControlPoints(square);
  ASSERT_EQ(padded.size(), 7u);
  EXPECT_EQ(padded.front(), Vector3(0, 1, 0));  // the point before the closing corner
  EXPECT_EQ(padded.back(), Vector3(1, 0, 0));   // the point after it
  // Through the closing corner the curve leaves with the direction it arrived (no kink): the
  // tangent at (0,0) points from (0,1) to (1,0) on both sides.
  auto pts = SmoothPathUtil::GetSmoothPoints(square, 40);
  Vector3 before = pts[pts.size() - 2];
  Vector3 after = SmoothPathUtil::Interpolate(padded, 1.f / (40 * 7));
  Vector3 in = (Vector3(0, 0, 0) - before).Normalized();
  Vector3 out = (after - Vector3(0, 0, 0)).Normalized();
  EXPECT_NEAR(in.x, out.x, 0.05f);
  EXPECT_NEAR(in.y, out.y, 0.05f);

  auto open = SmoothPathUtil::PadControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 2, 0}});
  EXPECT_EQ(open.front(), Vector3(-1, 0, 0));
  EXPECT_EQ(open.back(), Vector3(3, 4, 0));
}

TEST(SmoothPathTest, SlerpPath) {
  auto arc = SmoothPathUtil::GenSlerpPath(Vector3(1, 0, 0), Vector3(0, 1, 0), 1, Vector3(0, 0, 0));
  ASSERT_EQ(arc.size(), 3u);
  ExpectNear(arc[1], {0.70710678f, 0.70710678f, 0});
  auto ends = SmoothPathUtil::GenSlerpPath(Vector2(1, 0), Vector2(3, 0), 0, Vector2(2, 0));
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0], Vector3(1, 0, 0));
  EXPECT_EQ(ends[1], Vector3(3, 0, 0));
  // Around another centre, with lengths interpolated linearly.
  auto shifted =
      SmoothPathUtil::GenSlerpPath(Vector3(12, 10, 0), Vector3(10, 14, 0), 1, Vector3(10, 10, 0));
  ExpectNear(shifted[1], {10 + 3 * 0.70710678f, 10 + 3 * 0.70710678f, 0});
  // Half-way round (opposite directions) still stays on the circle.
  auto half = SmoothPathUtil::GenSlerpPath(Vector3(1, 0, 0), Vector3(-1, 0, 0), 1, Vector3());
  EXPECT_NEAR(half[1].Magnitude(), 1.f, 1e-4f);
}

}  // namespace
}  // namespace qv
