/*
 * Samples the ready-made effects, namely punch, shake, path and typewriter, over their whole run
 * and checks the shape of the motion as well as its end. The fixture's getter and setter tie the
 * vector effects to v_, and each value written is also kept in samples_, which later loops scan
 * for peaks, limits and step lengths. A linear ease is set throughout, so time maps evenly onto
 * the effect and the expected positions can be worked out by hand.
 */
#include "engine/tween/tween_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/tween_fixture.h"
#include "engine/tween/tween_manager.h"

namespace qv {
namespace {

class TweenEffectsTest : public TweenFixture {
 protected:
  Vector3Getter Get() {
    return [this] { return v_; };
  }
  Vector3Setter Set() {
    // Records each write, so a test can look at the motion between frames' ends and not just at
    // the final v_. Tests with several cases clear the samples before each one.
    return [this](Vector3 v) {
      v_ = v;
      samples_.push_back(v);
    };
  }
  Vector3 v_;
  std::vector<Vector3> samples_;
};

TEST_F(TweenEffectsTest, PunchSwingsOutAndSettlesWhereItStarted) {
  struct Case {
    float elasticity;
    bool passes_start;  // goes below the start on the way back
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{0.5f, true}}) {
    TweenManager::Instance().Reset();
    samples_.clear();
    v_ = {1, 1, 1};
    Punch(Get(), Set(), {0.5f, 0, 0}, 1, 6, c.elasticity).SetEase(Ease::kLinear);
    // 200 small steps, so that some sample falls close enough to the top of the swing for the 0.01
    // tolerance.
    Run(1, 0.005);
    // Start beyond any possible sample, so the first one replaces both.
    float peak = -1e9f, low = 1e9f;
    for (const Vector3& s : samples_) {
      peak = std::max(peak, s.x);
      low = std::min(low, s.x);
      EXPECT_FLOAT_EQ(s.y, 1);  // only the punched axis moves
    }
    EXPECT_NEAR(peak, 1.5f, 0.01f) << c.elasticity;
    EXPECT_EQ(low < 1 - 1e-4f, c.passes_start) << c.elasticity;
    if (c.elasticity > 0) {
      // Elasticity limits the swing back as a share of the punch: with 0.5 the value may fall to 1
      // - 0.25 = 0.75, with 1 to 0.5.
      EXPECT_GT(low, 1 - 0.5f * c.elasticity - 1e-4f);
    }
    EXPECT_EQ(v_, Vector3(1, 1, 1)) << c.elasticity;
  }
}

TEST_F(TweenEffectsTest, ShakeStaysWithinStrengthAndEndsAtTheStart) {
  struct Case {
    Vector3 strength;
    float randomness;
  };
  // A strength of 0 on an axis leaves it just the 1e-4 tolerance, so the first, second and last
  // rows also check that such axes stay put.
  const Case cases[] = {
      {{0, 0, 60}, 90},  // a rotation shake about z
      {{10, 5, 0}, 90},
      {{3, 3, 3}, 180},
      {{8, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    TweenManager::Instance().Reset();
    samples_.clear();
    v_ = {2, 2, 2};
    Shake(Get(), Set(), 0.5f, c.strength, 10, c.randomness, true).SetEase(Ease::kLinear);
    Run(0.5, 0.001);
    float moved = 0;
    for (const Vector3& s : samples_) {
      Vector3 d = s - Vector3(2, 2, 2);
      EXPECT_LE(std::fabs(d.x), c.strength.x + 1e-4f);
      EXPECT_LE(std::fabs(d.y), c.strength.y + 1e-4f);
      EXPECT_LE(std::fabs(d.z), c.strength.z + 1e-4f);
      moved = std::max(moved, d.Magnitude());
    }
    // Guards against a shake that passes the limits by hardly moving: with strength 60 on one
    // axis, some sample must be more than 18 away from the start.
    EXPECT_GT(moved, 0.3f * c.strength.Magnitude());
    EXPECT_EQ(v_, Vector3(2, 2, 2));
  }
}

TEST_F(TweenEffectsTest, ShakeIsRepeatableAndFadesOut) {
  auto run = [this](bool fade_out) {
    TweenManager::Instance().Reset();
    samples_.clear();
    // Shaking around zero makes each sample its own offset, which lets widest use the plain
    // magnitude.
    v_ = {};
    Shake(Get(), Set(), 1, {10, 10, 0}, 20, 90, fade_out).SetEase(Ease::kLinear);
    Run(1, 0.01);
    return samples_;
  };
  std::vector<Vector3> first = run(true);
  // The reset inside run is what makes this hold, as it brings the random sequence back to its
  // beginning.
  EXPECT_EQ(run(true), first);  // the same seed after a reset gives the same shake

  auto widest = [](const std::vector<Vector3>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, s[i].Magnitude());
    return m;
  };
  const size_t n = first.size();
  // Compares windows and not single samples, because a shake crosses the start again and again.
  // With fading, the last fifth must stay below half the width of the first three tenths.
  EXPECT_LT(widest(first, n * 8 / 10, n), 0.5f * widest(first, 0, n * 3 / 10));
  std::vector<Vector3> flat = run(false);
  // Without fading the late window must keep over 0.8 of the early width. It ends at nine tenths,
  // leaving out the very end of the run.
  EXPECT_GT(widest(flat, n * 7 / 10, n * 9 / 10), 0.8f * widest(flat, 0, n * 3 / 10));
}

TEST_F(TweenEffectsTest, LinearPathMovesAtConstantSpeed) {
  v_ = {0, 0, 0};
  // Lengths 10 and 30: half time is 20 units along, 10 up the second leg.
  AlongPath(Get(), Set(), {{10, 0, 0}, {10, 30, 0}}, 2).SetEase(Ease::kLinear);
  Run(1, 0.125);
  EXPECT_NEAR(Vector3::Distance(v_, {10, 10, 0}), 0, 1e-4f);
  Run(1, 0.125);
  EXPECT_EQ(v_, Vector3(10, 30, 0));
}

TEST_F(TweenEffectsTest, CatmullRomPathMovesAtConstantSpeedThroughEveryPoint) {
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 4, 0}, {6, 5, 2}, {7, -3, 0}};
  v_ = points[0];  // the first waypoint is where it stands: not visited twice
  Tween t = AlongPath(Get(), Set(), points, 1, PathType::kCatmullRom, 10).SetEase(Ease::kLinear);
  Run(1, 0.002);
  // The run makes about 500 steps. The floor makes sure the loops below have enough samples to
  // judge speed and distance.
  ASSERT_GT(samples_.size(), 400u);
  float lo = 1e9f, hi = 0, travelled = 0;
  for (size_t i = 1; i < samples_.size(); ++i) {
    float step = Vector3::Distance(samples_[i - 1], samples_[i]);
    lo = std::min(lo, step);
    hi = std::max(hi, step);
    travelled += step;
  }
  // The waypoints lie about 4.1, 5.5 and 8.3 apart, so giving each leg equal time would make the
  // steps very uneven. A ratio below 1.05 needs progress measured by length along the curve.
  EXPECT_LT(hi / lo, 1.05f);
  // Built with the same points and the same last argument as the tween, so both describe one path.
  const float length = TweenPath(points, PathType::kCatmullRom, 10).Length();
  EXPECT_NEAR(travelled, length, 0.005f * length);
  for (const Vector3& p : points) {
    float nearest = 1e9f;
    // A frame needn't land exactly on a waypoint. Neighbouring samples are a few hundredths apart,
    // so one of them has to come within 0.05.
    for (const Vector3& s : samples_) nearest = std::min(nearest, Vector3::Distance(s, p));
    EXPECT_LT(nearest, 0.05f) << p.x << "," << p.y;
  }
  EXPECT_EQ(v_, points.back());
}

TEST_F(TweenEffectsTest, PathRelativeIncrementalAndSpeedBased) {
  v_ = {5, 5, 0};
  AlongPath(Get(), Set(), {{0, 2, 0}, {4, 2, 0}}, 6)
      .SetRelative()
      .SetSpeedBased()  // 6 units of path at 6 per second
      .SetEase(Ease::kLinear)
      .SetLoops(2, LoopType::kIncremental);
  Run(0.5, 0.125);
  // Relative waypoints turn into (5, 7) and (9, 7). Half a second at 6 units per second is 3
  // units: 2 up the first leg and 1 along the second, which gives (6, 7).
  EXPECT_NEAR(Vector3::Distance(v_, {6, 7, 0}), 0, 1e-4f);
  // One loop takes 1 s and shifts the path by (4, 2), so after two loops the position is (5, 5) +
  // 2 * (4, 2) = (13, 9).
  Run(1.5, 0.125);
  EXPECT_NEAR(Vector3::Distance(v_, {13, 9, 0}), 0, 1e-4f);  // the second loop ends 2 loops on
}

TEST_F(TweenEffectsTest, TypewriterCountsCodePoints) {
  struct Case {
    const char* name;
    std::string text;
    bool rich;
    std::vector<std::string> shown;  // at each eighth of the duration, then at the end
  };
  // Each text has eight visible code points, one for each eighth of the second. Tags take no time:
  // a closing tag appears along with the next visible character, or at the end of the text.
  const Case cases[] = {
      {"ascii",
       "abcdefgh",
       false,
       {"a", "ab", "abc", "abcd", "abcde", "abcdef", "abcdefg", "abcdefgh"}},
      // é and ✓ are several bytes each and are never cut.
      {"utf-8",
       "h\xC3\xA9llo \xE2\x9C\x93!",
       false,
       {"h", "h\xC3\xA9", "h\xC3\xA9l", "h\xC3\xA9ll", "h\xC3\xA9llo", "h\xC3\xA9llo ",
        "h\xC3\xA9llo \xE2\x9C\x93", "h\xC3\xA9llo \xE2\x9C\x93!"}},
      {"rich",
       "<b>ab</b>cd<i>efgh</i>",
       true,
       {"<b>a", "<b>ab", "<b>ab</b>c", "<b>ab</b>cd", "<b>ab</b>cd<i>e", "<b>ab</b>cd<i>ef",
        "<b>ab</b>cd<i>efg", "<b>ab</b>cd<i>efgh</i>"}},
      // An unclosed '<' is plain text, and stray continuation bytes do no harm.
      {"not markup",
       "a<b\x80\x80 cdef",
       true,
       {"a", "a<", "a<b\x80\x80", "a<b\x80\x80 ", "a<b\x80\x80 c", "a<b\x80\x80 cd",
        "a<b\x80\x80 cde", "a<b\x80\x80 cdef"}},
  };
  for (const Case& c : cases) {
    TweenManager::Instance().Reset();
    std::string text = "old";
    Typewriter([&](const std::string& s) { text = s; }, c.text, 1, c.rich).SetEase(Ease::kLinear);
    // Half a step first, so that the later checks fall between two characters and not on the edge,
    // where rounding would decide. The eighth full step then ends at 1.0625 s, past the end.
    Frame(0.0625f);
    EXPECT_EQ(text, "") << c.name;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      Frame(0.125f);
      EXPECT_EQ(text, c.shown[i]) << c.name << " step " << i;
    }
  }
}

TEST_F(TweenEffectsTest, TypewriterSpeedBasedIsCodePointsPerSecond) {
  std::string text;
  Tween t =
      Typewriter([&](const std::string& s) { text = s; }, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2)
          .SetSpeedBased()
          .SetEase(Ease::kLinear);
  // Four code points at 2 per second last 2 s, so two are shown after 1 s. Counted in bytes the
  // text would be 8 long and take 4 s.
  Run(1, 0.125);
  EXPECT_EQ(text, "\xC3\xA9\xC3\xA9");
  EXPECT_FLOAT_EQ(t.Duration(), 2);
}

}  // namespace
}  // namespace qv
