// The blind curtain and the in-scene blind: strip layout, timing, order and interruption.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/transitions/blind_transition.h"
#include "ui/transitions/trans_controller.h"
#include "ui/transitions/transition_fixture.h"

namespace qv::test {
namespace {

using BlindTest = TransitionFixture;

// The strip's turn about y in degrees: at 0 it faces the viewer and covers its share of the
// screen, at 90 it is edge-on and shows nothing.
float TurnOf(const Ref<Image>& strip) { return strip->transform().localEulerAngles().y; }

TEST_F(BlindTest, StripCountFollowsTheDiagonalStretchedOnSmallScreens) {
  struct Case {
    Vector2 size;
    float cell;
    int strips;
  };
  const Case cases[] = {
      {{1080, 1920}, 200, 12},  // the reference diagonal, 2203, over 200
      {{540, 960}, 200, 12},    // stretched by 2 to the reference
      {{1440, 1920}, 200, 12},  // wider than the reference: its own diagonal, 2400
      {{1440, 2560}, 200, 15},  // 2937
      {{1080, 1920}, 100, 23}, {{360, 640}, 200, 12},
  };
  // The count is the diagonal over the cell size, rounded up: 2203 / 200 = 11.01 gives 12, and
  // 2203 / 100 gives 23. An exact 2400 / 200 stays at 12. The 360 x 640 screen is stretched by 3
  // to the reference.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
    EXPECT_EQ(BlindStrips::StripCount(c.size, c.cell), c.strips);
  }
}

TEST_F(BlindTest, TheCurtainBuildsItsStripsAcrossTheScreen) {
  for (Vector2 screen : {Vector2{1080, 1920}, Vector2{540, 960}}) {
    SCOPED_TRACE(std::to_string(screen.x));
    // Set before Make, because the strips are laid out for the screen size while the curtain is
    // being built.
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    auto* blind = Make<BlindTransition>(TransitionTemplates::kBlind);
    ASSERT_NE(blind, nullptr);
    ASSERT_EQ(blind->strips.cells.size(), 12u);
    const float length =
        blind->strips.StripLength(RectTransform::Of(*blind->strips.container)->rect().size());
    for (size_t k = 0; k < 12; ++k) {
      RectTransform* rt = RectTransform::Of(*blind->strips.cells[k]);
      // Twelve strips of 200 span 2400, centred on the container: the first centre is at -1100 and
      // the last at 1100.
      EXPECT_FLOAT_EQ(rt->anchoredPosition().x, (k + 0.5f) * 200 - 1200);
      EXPECT_FLOAT_EQ(rt->sizeDelta().y, length);
    }
    // Removed at once, so the curtain for the next screen size is built without this one still in
    // the scene.
    SceneObject::DestroyImmediate(blind->gameObject());
  }
}

TEST_F(BlindTest, PlayInTakesPointSixTwoSecondsAndPlaysItsSound) {
  auto* blind = Make<BlindTransition>(TransitionTemplates::kBlind);
  ASSERT_NE(blind, nullptr);
  // Stays at -1 if the callback never comes, which the check against 0.62 then catches.
  double covered = -1;
  const double start = Time::time();
  blind->Show([&] { covered = Time::time() - start; });
  EXPECT_EQ(Played("TransitionIn"), 1);
  EXPECT_EQ(TurnOf(blind->strips.cells.front()), 90) << "edge-on at the start";
  Seconds(0.7);
  // The callback can only come on a frame, so the tolerance is about half a frame's 0.02 s.
  EXPECT_NEAR(covered, 0.62, 0.011);
  for (const Ref<Image>& strip : blind->strips.cells) EXPECT_NEAR(TurnOf(strip), 0, 1e-3);
}

TEST_F(BlindTest, PlayOutTurnsTheRightmostStripFirstAndDestroysTheCurtain) {
  auto* blind = Make<BlindTransition>(TransitionTemplates::kBlind);
  ASSERT_NE(blind, nullptr);
  // Hide ends by destroying the curtain, so its end is checked through the Ref and not through
  // `blind`.
  Ref<BlindTransition> ref(blind);
  blind->Show(nullptr);
  Seconds(0.7);
  int uncovered = 0;
  blind->Hide([&] {
    ++uncovered;
    EXPECT_TRUE(ref.alive()) << "called back before it goes";
  });
  EXPECT_EQ(Played("TransitionOut"), 1);
  // Early in the play-out the strips are staggered: the last one is turning while the first has
  // not begun.
  Seconds(0.05);
  EXPECT_GT(TurnOf(blind->strips.cells.back()), 0);
  EXPECT_EQ(TurnOf(blind->strips.cells.front()), 0);
  Seconds(0.6);
  EXPECT_EQ(uncovered, 1);
  EXPECT_FALSE(ref.alive());
}

TEST_F(BlindTest, PlayOutAfterAnInterruptedPlayInStartsEveryStripFaceOn) {
  auto* blind = Make<BlindTransition>(TransitionTemplates::kBlind);
  ASSERT_NE(blind, nullptr);
  int covered = 0;
  blind->Show([&] { ++covered; });
  Seconds(0.2);
  Ref<BlindTransition> ref(blind);
  // Copies the handles, so that the checks below don't read the list through a curtain that Hide
  // will destroy.
  std::vector<Ref<Image>> strips = blind->strips.cells;
  int uncovered = 0;
  blind->Hide([&] {
    ++uncovered;
    for (const Ref<Image>& strip : strips) EXPECT_NEAR(TurnOf(strip), 90, 1e-3);
  });
  // Hide has put the half-turned strips face-on within the call, before a frame runs, so the
  // play-out starts from full cover wherever the play-in was cut off.
  for (const Ref<Image>& strip : strips) EXPECT_EQ(TurnOf(strip), 0);
  Seconds(0.7);
  EXPECT_EQ(uncovered, 1);
  EXPECT_EQ(covered, 0) << "the killed play-in never completes";
}

TEST_F(BlindTest, TheBlindFollowsTheGameTimeScale) {
  auto* blind = Make<BlindTransition>(TransitionTemplates::kBlind);
  ASSERT_NE(blind, nullptr);
  int covered = 0;
  // With the scale at 0 a second of frames brings the curtain no further; once it is back at 1 the
  // play-in needs its usual 0.62 s.
  Time::SetTimeScale(0);
  blind->Show([&] { ++covered; });
  Seconds(1);
  EXPECT_EQ(covered, 0);
  Time::SetTimeScale(1);
  Seconds(0.7);
  EXPECT_EQ(covered, 1);
}

TEST_F(BlindTest, TheInSceneBlindCallsBackAndDeactivatesAtItsExit) {
  SceneObject* host = SceneObject::Create("Host");
  auto* trans = host->AddComponent<TransController>();
  trans->transitions = {{TransEffectType::Blind, std::string(TransitionTemplates::kBlindOld)}};
  TransitionBase* effect = trans->OnTransition(TransEffectType::Blind);
  ASSERT_NE(effect, nullptr);
  auto* blind = dynamic_cast<BlindTransitionOld*>(effect);
  ASSERT_NE(blind, nullptr);
  EXPECT_EQ(blind->strips.cells.size(), 12u);
  Ref<TransitionBase> ref(effect);
  int entered = 0, exited = 0;
  // Starts as true so that an exit callback that never runs can't pass for a deactivated object.
  bool active_at_exit = true;
  // The way in leads to the way out only because this callback calls OnExit. Both callbacks are
  // set before a frame runs, in time for the end of the way in.
  effect->OnEnterCallback = [&](TransitionBase* e) {
    ++entered;
    e->OnExit();
  };
  effect->OnExitCallback = [&](TransitionBase* e) {
    ++exited;
    active_at_exit = e->gameObject()->activeSelf();
    e->DestroySelf();
  };
  Seconds(0.7);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exited, 0);
  Seconds(0.7);
  EXPECT_EQ(exited, 1);
  EXPECT_FALSE(active_at_exit);
  // DestroySelf was called from inside the exit callback; the Ref is checked after one more frame.
  Frames(1);
  EXPECT_FALSE(ref.alive());
}

}  // namespace
}  // namespace qv::test
