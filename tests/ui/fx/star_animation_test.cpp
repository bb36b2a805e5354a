// Star streams: the arc of Show, the split of a burst and its timings, empty totals, the host
// being destroyed, and the stars counter following the player's stars.
#include "ui/fx/star_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/player/user_items.h"
#include "engine/ui/text.h"
#include "ui/fx/fly_fixture.h"
#include "ui/widgets/star_canvas.h"

namespace qv {
namespace {

// Used by the tests that need a scene and a clock. The StarSplitTest cases call static functions
// and need neither.
class StarAnimationTest : public test::FlyFixture {};

TEST(StarSplitTest, BurstStarCountAndSharesAddUp) {
  struct Case {
    int total;
    int stars;
    std::vector<int> shares;  // sorted
  };
  // Ten over three stars is 3 each with 1 left over, which goes to one of them. Both 700 and 1000
  // fly 25 stars, so larger totals raise the share per star, to 28 and 40, and not the count.
  const Case cases[] = {
      {10, 3, {3, 3, 4}},
      {2, 1, {2}},
      {700, 25, std::vector<int>(25, 28)},
      {1000, 25, std::vector<int>(25, 40)},
      {1, 1, {1}},
      {0, 0, {}},
      {-4, 0, {}},
  };
  for (const Case& c : cases) {
    const int n = StarAnimation::BurstStarCount(c.total);
    EXPECT_EQ(n, c.stars) << c.total;
    std::vector<int> shares = StarAnimation::SplitAmount(c.total, n);
    // Sorted because the test does not fix which star carries the larger share.
    std::sort(shares.begin(), shares.end());
    EXPECT_EQ(shares, c.shares) << c.total;
  }
  // A count of zero or less must give an empty list, not a division by it.
  EXPECT_TRUE(StarAnimation::SplitAmount(10, 0).empty());
  EXPECT_TRUE(StarAnimation::SplitAmount(10, -2).empty());
}

TEST(StarSplitTest, ScatterOffsetsLandInAQuadrantAwayFromTheStart) {
  // A fixed seed gives the same 400 offsets on each run, so the quadrant check at the end cannot
  // fail by chance.
  Random::SetGlobalSeed(3);
  bool seen[2][2] = {};
  for (int i = 0; i < 400; ++i) {
    Vector3 o = StarAnimation::RandomScatterOffset();
    EXPECT_GE(std::fabs(o.x), 0.5f);
    EXPECT_LE(std::fabs(o.x), 2.f);
    EXPECT_GE(std::fabs(o.y), 0.5f);
    EXPECT_LE(std::fabs(o.y), 1.5f);
    EXPECT_EQ(o.z, 0.f);
    // Each comparison indexes as 0 or 1, so the four cells stand for the four sign combinations of
    // x and y.
    seen[o.x > 0][o.y > 0] = true;
  }
  EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
}

TEST(StarSplitTest, ArcBendsHalfAUnitOffTheMidpoint) {
  struct Case {
    Vector3 start, end;
    // Offset from the midpoint along y only. Even a vertical line bends this way: from (0, 0) to
    // (0, 4) the midpoint is (0, 2) and the result is (0, 1.5).
    float dy;
  };
  const Case cases[] = {
      {{0, 0, 0}, {4, 0, 0}, -0.5f},   // angle 0: 0 + 4 >= 0
      {{0, 0, 0}, {0, 4, 0}, -0.5f},   // angle 90: 90 + 0 >= 0
      {{3, 0, 0}, {-1, 0, 0}, -0.5f},  // angle 180: 180 - 1 >= 3, still below
      {{0, 0, 0}, {-4, -1, 0}, 0.5f},  // angle about -166: -170 < 0, above
  };
  for (const Case& c : cases) {
    Vector3 mid = (c.start + c.end) * 0.5f;
    Vector3 p = StarAnimation::ArcControlPoint(c.start, c.end);
    EXPECT_NEAR(p.x, mid.x, 1e-5f);
    EXPECT_NEAR(p.y, mid.y + c.dy, 1e-5f);
  }
}

TEST_F(StarAnimationTest, ShowFliesEachStarHalfASecondOverFourUnits) {
  std::vector<double> arrivals;
  double completed = -1;
  const double t0 = Time::time();
  StarAnimation* anim = StarAnimation::Show(
      &host->transform(), 4, {0, 0, 0}, {4, 0, 0}, [&] { arrivals.push_back(Time::time() - t0); },
      [&] { completed = Time::time() - t0; });
  ASSERT_NE(anim, nullptr);
  // The animation object is gone once it completes, so it is held through a Ref that can be asked
  // whether it is alive. A plain pointer would dangle by the last check.
  Ref<SceneObject> object(anim->gameObject());
  EXPECT_EQ(object->name(), "StarAnimation");
  EXPECT_EQ(PlayedCount("wheel_collect_star"), 1);

  // The first star's flight passes through the arc's middle point, half a unit below the line.
  std::vector<SceneObject*> stars;
  for (SceneObject* c : object->Children()) {
    if (c->activeSelf()) stars.push_back(c);
  }
  ASSERT_EQ(stars.size(), 4u);
  Ref<SceneObject> first(stars[0]);
  float lowest = 0, x_at_lowest = 0;
  while (first.alive() && Time::time() - t0 < 0.49) {
    Step(1);
    // The star may be destroyed during the step, so it is checked again before its position is
    // read.
    if (!first.alive()) break;
    Vector3 p = first->transform().position();
    if (p.y < lowest) {
      lowest = p.y;
      x_at_lowest = p.x;
    }
  }
  // The path really goes through the arc point at (2, -0.5). A quadratic curve that used this
  // point only as its control would dip no further than -0.25.
  EXPECT_NEAR(lowest, -0.5f, 0.02f);
  EXPECT_NEAR(x_at_lowest, 2, 0.15f);

  RunUntil(t0, 2);
  ASSERT_EQ(arrivals.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(arrivals[k], 0.5 + 0.05 * k, 0.011) << k;
  // The fourth star arrives at 0.5 + 3 * 0.05 = 0.65, and completion follows half a second after
  // it, at 1.15.
  EXPECT_NEAR(completed, 0.5 + 0.15 + 0.5, 0.011);
  EXPECT_FALSE(object.alive());
}

TEST_F(StarAnimationTest, SolveFinishReportsSharesInTurnThatAddUpToTheTotal) {
  std::vector<int> shares;
  std::vector<double> times;
  double completed = -1;
  const double t0 = Time::time();
  StarAnimation* anim = StarAnimation::ShowSolveFinish(
      &host->transform(), 10, {0, 0, 0}, {0, 5, 0},
      [&](int s) {
        shares.push_back(s);
        times.push_back(Time::time() - t0);
      },
      [&] { completed = Time::time() - t0; });
  Ref<SceneObject> object(anim->gameObject());
  RunUntil(t0, 3);
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 10);
  std::vector<int> sorted = shares;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{3, 3, 4}));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], 1.3 + 0.05 * i, 0.011) << i;
  // The three reports come at about 1.3, 1.35 and 1.4, so completion at 1.9 is again half a second
  // after the last one.
  EXPECT_NEAR(completed, 2 * 0.05 + 1.8, 0.011);
  EXPECT_FALSE(object.alive());
  // One sound for the whole burst, not one for each of its three stars.
  EXPECT_EQ(PlayedCount("wheel_collect_star"), 1);
}

TEST_F(StarAnimationTest, BurstStarsEndJustBelowTheTarget) {
  std::vector<Vector3> ends;
  StarAnimation* anim =
      StarAnimation::ShowSolveFinish(&host->transform(), 4, {1, 1, 0}, {3, 4, 0}, nullptr, nullptr);
  std::vector<SceneObject*> stars;
  for (SceneObject* c : anim->gameObject()->Children()) {
    if (c->activeSelf()) stars.push_back(c);
  }
  ASSERT_EQ(stars.size(), 2u);
  // Burst stars begin at scale zero, so nothing is visible until their animation starts.
  for (SceneObject* s : stars) EXPECT_EQ(s->transform().localScale(), Vector3(0, 0, 0));
  const double t0 = Time::time();
  RunUntil(t0, 1.33);  // star 0 has reported (1.3); star 1 is 0.03 s from its report
  // The first star has already reported by now and may be gone, so only the second one is read.
  Vector3 p = stars[1]->transform().position();
  EXPECT_NEAR(p.x, 3, 0.05f);
  // The stars stop 0.2 below the target height of 4.
  EXPECT_NEAR(p.y, 3.8f, 0.05f);
}

TEST_F(StarAnimationTest, NothingToFlyCompletesAfterTheTail) {
  struct Case {
    bool burst;
    int amount;
  };
  // Zero and negative amounts go through both entry points. Completion must still be called, or a
  // caller waiting for it would hang.
  for (const Case& c : {Case{false, 0}, Case{false, -1}, Case{true, 0}, Case{true, -5}}) {
    double completed = -1;
    int shares = 0;
    const double t0 = Time::time();
    auto done = [&] { completed = Time::time() - t0; };
    StarAnimation* anim =
        c.burst ? StarAnimation::ShowSolveFinish(
                      &host->transform(), c.amount, {}, {1, 0, 0}, [&](int) { ++shares; }, done)
                : StarAnimation::Show(&host->transform(), c.amount, {}, {1, 0, 0}, nullptr, done);
    Ref<SceneObject> object(anim->gameObject());
    RunUntil(t0, 1);
    EXPECT_NEAR(completed, 0.5, 0.011) << c.burst << " " << c.amount;
    EXPECT_EQ(shares, 0);
    EXPECT_FALSE(object.alive());
  }
}

TEST_F(StarAnimationTest, DestroyingTheHostStopsEveryReport) {
  int shares = 0, completed = 0;
  StarAnimation::ShowSolveFinish(
      &host->transform(), 100, {}, {0, 5, 0}, [&](int) { ++shares; }, [&] { ++completed; });
  const double t0 = Time::time();
  RunUntil(t0, 1.4);  // the first stars have reported
  const int before = shares;
  EXPECT_GT(before, 0);
  // Reports come 0.05 s apart from 1.3 s on, so only about three have come by 1.4 s and most of
  // the burst is still pending when the host goes.
  EXPECT_LT(before, 10);
  SceneObject::Destroy(host);
  // Runs past the time an undisturbed burst would need: with at most 25 stars it completes by 24 *
  // 0.05 + 1.8 = 3 s.
  RunUntil(t0, 4);
  EXPECT_EQ(shares, before);
  EXPECT_EQ(completed, 0);
}

TEST_F(StarAnimationTest, StarsCounterCountsUpToEachNewAmount) {
  UserItems::ReloadFromStore();
  UserItems::SetAmount(UserItems::star(), 10, false, false);
  SceneObject* label_object = SceneObject::CreateWith<RectTransform>("Stars", host);
  Text* label = label_object->AddComponent<Text>();
  StarCanvas* counter = nullptr;
  {
    counter = label_object->AddComponent<StarCanvas>();
    counter->amountLabel = Ref<Text>(label);
  }
  // The counter starts at the stored amount without counting up from zero.
  EXPECT_EQ(counter->curAmount, 10);

  UserItems::AddStars(15, /*notify=*/true, /*save=*/false);
  // `amount` is the target and jumps to 25 at once, while `curAmount` is the number on display and
  // climbs towards it over the next frames.
  EXPECT_EQ(counter->amount, 25);
  const double t0 = Time::time();
  RunUntil(t0, 0.15);
  EXPECT_GT(counter->curAmount, 10);
  EXPECT_LT(counter->curAmount, 25);
  RunUntil(t0, 0.32);
  EXPECT_EQ(counter->curAmount, 25);
  EXPECT_EQ(label->text(), "25");

  counter->OnStarsChanged(10, 25);  // already the target: no new count
  EXPECT_FALSE(counter->tweener.IsActive());

  SceneObject::DestroyImmediate(label_object);
  // This notifies listeners after the counter has been destroyed. One still registered would be
  // called on a component that no longer exists.
  UserItems::AddStars(5, true, false);  // no listener left behind
  // 10 at the start, plus 15, plus 5.
  EXPECT_EQ(UserItems::GetStars(), 30);
}

}  // namespace
}  // namespace qv
