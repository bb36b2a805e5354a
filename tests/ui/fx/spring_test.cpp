/*
 * Checks the spring solver together with its configuration helpers and the registry of named
 * configurations. Setting a target notifies listeners at once, but the motion happens only in
 * Advance, which reports activation, updates and finally rest. Most spring tests record those
 * calls in order and compare them with the values. The rest compare springs driven with different
 * frame lengths, or look at the conversions and the registry alone.
 */
#include "ui/fx/spring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/fx/spring_config.h"
#include "ui/fx/spring_config_registry.h"

namespace qv {
namespace {

// Keeps one log for the four callbacks, so a test can check their order as well as their number.
struct Recorder : ISpringListener {
  std::vector<std::string> log;
  void OnSpringUpdate(Spring&) override { log.push_back("update"); }
  void OnSpringAtRest(Spring&) override { log.push_back("rest"); }
  void OnSpringActivate(Spring&) override { log.push_back("activate"); }
  void OnSpringEndStateChange(Spring&) override { log.push_back("end"); }
};

TEST(SpringConfigTest, Conversions) {
  struct Case {
    float got, want;
  };
  // Between 40 and 42 the tension grows by 3.62 per unit. Carried down to 0, that line would give
  // 85.4, yet 0 is expected, so zero is a case of its own. The same holds for friction: 7 gives 22
  // and 3 gives 10, but 0 gives 0 and not 1.
  const Case cases[] = {
      {OrigamiValueConverter::GetTensionFromOrigamiValue(40), 230.2f},
      {OrigamiValueConverter::GetFrictionFromOrigamiValue(7), 22},
      {OrigamiValueConverter::GetTensionFromOrigamiValue(0), 0},
      {OrigamiValueConverter::GetFrictionFromOrigamiValue(0), 0},
      {OrigamiValueConverter::GetOrigamiValueFromTension(230.2f), 40},
      {OrigamiValueConverter::GetOrigamiValueFromFriction(22), 7},
      {SpringConfig::Default().tension, 230.2f},
      {SpringConfig::Default().friction, 22},
      {SpringConfig::FromOrigamiTensionAndFriction(42, 3).tension, 237.44f},
      {SpringConfig::FromOrigamiTensionAndFriction(42, 3).friction, 10},
      {BouncyConversion(0, 0).bouncyTension(), 0.5f},
      {BouncyConversion(0, 0).bouncyFriction(), 1.5923f},
      {BouncyConversion::FrictionForTension(30), 0.000044f * 27000 - 0.006f * 900 + 10.8f + 2},
      {BouncyConversion::FrictionForTension(100), 0.45f - 3.32f + 10.78f + 5.84f},
      {SpringUtil::MapValueFromRangeToRange(5, 0, 10, 100, 200), 150},
      {SpringUtil::Clamp(7, 0, 5), 5},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(cases[i].got, cases[i].want, 1e-3f) << "case " << i;
  }
  // Full bounciness lowers the friction towards 0.01.
  EXPECT_LT(BouncyConversion(10, 34).bouncyFriction(), BouncyConversion(10, 0).bouncyFriction());
}

TEST(SpringTest, FreshSpringMovesToTargetAndRests) {
  Spring spring;
  Recorder r;
  spring.AddListener(&r);
  spring.AddListener(&r);  // once only
  spring.Advance(0.02f);
  EXPECT_TRUE(r.log.empty());  // at rest: nothing

  spring.SetEndValue(1);
  // Only the end change is reported here; activation waits for the first advance that moves the
  // spring.
  EXPECT_EQ(r.log, std::vector<std::string>{"end"});
  r.log.clear();
  spring.Advance(0.02f);
  EXPECT_EQ(r.log, (std::vector<std::string>{"activate", "update"}));
  EXPECT_GT(spring.GetCurrentValue(), 0.f);

  float peak = 0;
  int advances = 1;
  // Reading back() needs a log that is not empty, which the advance above ensures. The count
  // starts at 1 to include that advance, and the limit stops a spring that does not settle.
  while (r.log.back() != "rest" && advances < 500) {
    float before = spring.GetCurrentValue();
    spring.Advance(0.02f);
    ++advances;
    peak = std::max(peak, spring.GetCurrentValue());
    // The resting advance is left out because it snaps to the target and may not change the value.
    if (r.log.back() != "rest") {
      EXPECT_NE(spring.GetCurrentValue(), before);
    }
  }
  ASSERT_EQ(r.log.back(), "rest");
  EXPECT_GT(peak, 1.f);                      // the default spring overshoots
  EXPECT_EQ(spring.GetCurrentValue(), 1.f);  // snapped exactly
  EXPECT_EQ(spring.GetVelocity(), 0.f);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "activate"), 1);
  // Later advances do nothing until the state changes.
  size_t n = r.log.size();
  spring.Advance(0.02f);
  EXPECT_EQ(r.log.size(), n);
  spring.SetEndValue(1);  // same target while at rest: no notification
  EXPECT_EQ(r.log.size(), n);
}

TEST(SpringTest, MotionDoesNotDependOnFrameLength) {
  // 60 Hz and 50 Hz frames settle along the same curve: the sub-step remainder is blended between
  // the last two solver states, not dragged back to the state before the advance.
  auto value_at = [](float dt, float seconds) {
    Spring s;
    s.SetEndValue(1);
    // Adding a half rounds to the nearest frame count, because a plain cast could lose a frame to
    // float error. For 0.1 s this gives 6 frames at 60 Hz and 5 at 50 Hz.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) s.Advance(dt);
    return s.GetCurrentValue();
  };
  for (float t : {0.1f, 0.2f, 0.3f}) {
    EXPECT_NEAR(value_at(1.f / 60, t), value_at(0.02f, t), 0.03f) << t;
  }
}

TEST(SpringTest, LongFrameIntegratesAtMost64Ms) {
  Spring a, b;
  a.SetEndValue(1);
  b.SetEndValue(1);
  // The half-second frame is cut to 0.064 s and the excess is discarded, so both springs end with
  // the same position and velocity.
  a.Advance(0.5f);
  b.Advance(0.064f);
  EXPECT_FLOAT_EQ(a.GetCurrentValue(), b.GetCurrentValue());
  EXPECT_FLOAT_EQ(a.GetVelocity(), b.GetVelocity());
}

TEST(SpringTest, ValueSetters) {
  Spring s;
  Recorder r;
  s.AddListener(&r);
  s.SetCurrentAndEndValue(2, 5, true);
  EXPECT_EQ(r.log, (std::vector<std::string>{"end", "update"}));
  EXPECT_EQ(s.GetCurrentValue(), 2.f);
  EXPECT_EQ(s.GetEndValue(), 5.f);
  // The current value 2 and the target 5 differ, so the spring counts as moving although no
  // advance has run.
  EXPECT_FALSE(s.IsAtRest());
  s.SetAtRestToEnd();
  EXPECT_EQ(s.GetCurrentValue(), 5.f);
  EXPECT_TRUE(s.IsAtRest());
  // Position and target are both 5 here, so velocity alone is enough to end the rest.
  s.SetVelocity(3);
  EXPECT_FALSE(s.IsAtRest());
  // Moves the target along with the value and clears the velocity of 3 set above.
  s.SetCurrentValue(7, true);
  EXPECT_EQ(s.GetEndValue(), 7.f);
  EXPECT_EQ(s.GetVelocity(), 0.f);
  // A difference of 0.004 counts as equal and one of 0.01 does not.
  EXPECT_TRUE(s.IsCurrentValueApproximately(7.004f));
  EXPECT_FALSE(s.IsCurrentValueApproximately(7.01f));
  EXPECT_TRUE(s.RemoveListener(&r));
  EXPECT_FALSE(s.RemoveListener(&r));
}

TEST(SpringTest, ZeroTensionRestsWhereItIs) {
  Spring s;
  Recorder r;
  s.AddListener(&r);
  s.SetEndValue(8);
  s.Advance(0.02f);  // moving now
  s.SetSpringConfig(SpringConfig(0, 10));
  // Without tension nothing pulls towards the target, so the spring counts as resting although it
  // is still short of 8.
  EXPECT_TRUE(s.IsAtRest());
  r.log.clear();
  s.Advance(0.02f);
  // The advance keeps the position and moves the target to it.
  EXPECT_EQ(r.log, (std::vector<std::string>{"update", "rest"}));
  EXPECT_LT(s.GetCurrentValue(), 8.f);
  EXPECT_GT(s.GetCurrentValue(), 0.f);
  EXPECT_EQ(s.GetEndValue(), s.GetCurrentValue());
  EXPECT_EQ(s.GetVelocity(), 0.f);
  r.log.clear();
  s.Advance(0.02f);
  EXPECT_TRUE(r.log.empty());
}

TEST(SpringConfigRegistryTest, AddRemoveLookup) {
  SpringConfigRegistry& global = SpringConfigRegistry::Instance();
  ASSERT_TRUE(global.Contains(SpringConfigRegistry::DEFAULT_SPRING_CONFIG));
  EXPECT_FLOAT_EQ(global.GetSpringConfig("default spring config")->tension, 230.2f);

  // A separate registry, so that adding and clearing entries leaves the shared instance with its
  // default.
  SpringConfigRegistry reg(false);
  SpringConfig soft(50, 5);
  EXPECT_TRUE(reg.AddSpringConfig("soft", soft));
  EXPECT_FALSE(reg.AddSpringConfig("soft", SpringConfig(1, 1)));  // name taken
  EXPECT_FALSE(reg.AddSpringConfig("", soft));
  EXPECT_FALSE(reg.AddSpringConfig("none", nullptr));
  // The refused second add must not overwrite the entry: friction stays 5 and does not become 1.
  EXPECT_EQ(reg.GetSpringConfig("soft")->friction, 5.f);
  EXPECT_EQ(reg.GetSpringConfig("missing"), nullptr);
  EXPECT_TRUE(reg.RemoveSpringConfig("soft"));
  EXPECT_FALSE(reg.RemoveSpringConfig("soft"));
  reg.AddSpringConfig("x", soft);
  reg.RemoveAllSpringConfigs();
  EXPECT_FALSE(reg.Contains("x"));
}

}  // namespace
}  // namespace qv
