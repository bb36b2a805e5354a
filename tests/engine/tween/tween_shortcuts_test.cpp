// Tween shortcuts: end values, owner links (destroy, deactivate), kill by target, rotation modes,
// punch and shake ending where they started, and the tweens' place in the frame loop.
#include "engine/tween/tween_shortcuts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Runs against the whole engine instead of the manager alone, so a Step also moves the clocks and
// carries out destruction put off to the end of the frame.
class TweenShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  // Frames of 1/8 s, so sums are exact.
  static void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives 2.5, cut to 2 frames.
    const int frames = static_cast<int>(seconds * 8 + 0.5f);
    for (int i = 0; i < frames; ++i) Engine::Get().Step(0.125f);
  }
  static SceneObject* Ui(const char* name, SceneObject* parent = nullptr) {
    return SceneObject::CreateWith<RectTransform>(name, parent);
  }
};

TEST_F(TweenShortcutsTest, EveryShortcutReachesItsEndValue) {
  SceneObject* o = Ui("Widget");
  Transform& t = o->transform();
  auto& rt = *RectTransform::Of(*o);
  auto* image = o->AddComponent<Image>();
  auto* raw = Ui("Picture", o)->AddComponent<RawImage>();
  auto* label = Ui("Label", o)->AddComponent<Text>();
  auto* group = o->AddComponent<CanvasGroup>();
  AudioListener::UseNullBackend();
  auto* audio = o->AddComponent<AudioSource>();
  // `start` is a function so that each tween is made in its own turn of the loop; made together,
  // moves of the same transform would overwrite one another. `read` picks one component of the
  // result to compare with `end`.
  struct Case {
    const char* name;
    std::function<Tween()> start;
    std::function<float()> read;
    float end;
  };
  const Case cases[] = {
      {"DOMove",
       [&] {
         return DOMove(t, {3, 4, 0}, 1);
       },
       [&] { return t.position().y; }, 4},
      {"DOMoveX", [&] { return DOMoveX(t, -2, 1); }, [&] { return t.position().x; }, -2},
      {"DOLocalMoveY", [&] { return DOLocalMoveY(t, 7, 1); }, [&] { return t.localPosition().y; },
       7},
      {"DOAnchorPosX", [&] { return DOAnchorPosX(rt, 120, 1); },
       [&] { return rt.anchoredPosition().x; }, 120},
      {"DOAnchorPos",
       [&] {
         return DOAnchorPos(rt, {5, -60}, 1);
       },
       [&] { return rt.anchoredPosition().y; }, -60},
      {"DOSizeDelta",
       [&] {
         return DOSizeDelta(rt, {300, 40}, 1);
       },
       [&] { return rt.sizeDelta().x; }, 300},
      {"DOScale", [&] { return DOScale(t, 1.5f, 1); }, [&] { return t.localScale().z; }, 1.5f},
      {"DOScaleY", [&] { return DOScaleY(t, 0.25f, 1); }, [&] { return t.localScale().y; }, 0.25f},
      {"DOLocalRotate",
       [&] {
         return DOLocalRotate(t, {0, 0, 90}, 1);
       },
       [&] { return t.localEulerAngles().z; }, 90},
      {"DOFade image", [&] { return DOFade(*image, 0.25f, 1); }, [&] { return image->color().a; },
       0.25f},
      {"DOFade raw image", [&] { return DOFade(*raw, 0, 1); }, [&] { return raw->alpha(); }, 0},
      {"DOFade text", [&] { return DOFade(*label, 0.5f, 1); }, [&] { return label->alpha(); },
       0.5f},
      {"DOColor", [&] { return DOColor(*image, Color(0.5f, 0, 0, 1), 1); },
       [&] { return image->color().r; }, 0.5f},
      {"DOFillAmount", [&] { return DOFillAmount(*image, 0.75f, 1); },
       [&] { return image->fillAmount(); }, 0.75f},
      {"DOFade group", [&] { return DOFade(*group, 0, 1); }, [&] { return group->alpha(); }, 0},
      {"DOFade audio", [&] { return DOFade(*audio, 0.5f, 1); }, [&] { return audio->volume(); },
       0.5f},
      {"DOPath",
       [&] {
         // The first point has y 0 and the last has y 2, so reading 2 means the path was followed
         // to its last point.
         return DOPath(t, {{1, 0, 0}, {1, 2, 0}}, 1);
       },
       [&] { return t.position().y; }, 2},
  };
  for (const Case& c : cases) {
    bool completed = false;
    c.start().OnComplete([&] { completed = true; });
    // Eight frames are exactly the tween's 1 s, so the end value and OnComplete must both come in
    // the frame that reaches the end, not one later.
    Run(1);
    EXPECT_NEAR(c.read(), c.end, 1e-4f) << c.name;
    EXPECT_TRUE(completed) << c.name;
  }
}

TEST_F(TweenShortcutsTest, StartValueIsReadWhenTheTweenStarts) {
  auto* group = Ui("Panel")->AddComponent<CanvasGroup>();
  // The returned handle is dropped; the manager keeps the tween running. After 1 s, 0.5 went on
  // the delay and the fade is half way from 0.5 to 1, at 0.75.
  DOFade(*group, 1, 1).SetEase(Ease::kLinear).SetDelay(0.5f);
  group->SetAlpha(0.5f);  // changed after the tween was made, before it starts
  Run(1);
  EXPECT_NEAR(group->alpha(), 0.75f, 1e-5f);
}

TEST_F(TweenShortcutsTest, DestroyedOwnerStopsTheTweenWithoutCompletion) {
  SceneObject* o = SceneObject::Create("Coin");
  bool completed = false, killed = false;
  DOMove(o->transform(), {10, 0, 0}, 1).OnComplete([&] { completed = true; }).OnKill([&] {
    killed = true;
  });
  Run(0.5f);
  SceneObject::Destroy(o);  // deferred to the end of this frame
  // Runs well past the tween's 1 s, so a completion would show if the tween had lived on. OnKill
  // still fires with the owner gone.
  Run(1);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenShortcutsTest, DeactivationKillsForGoodButAnInactiveStartRuns) {
  SceneObject* o = SceneObject::Create("Badge");
  Tween t = DOScale(o->transform(), 2, 1);
  Run(0.25f);
  // Looking at the active flag in the next frame would find it on again, so the link has to
  // register the switching off itself.
  o->SetActive(false);
  o->SetActive(true);  // back on within the same frame: still stopped
  Run(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_LT(o->transform().localScale().x, 2);

  // A tween made while the object is already inactive is not stopped by that.
  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->SetActive(false);
  bool completed = false;
  // The link reacts to being switched off, not to being inactive; this object was off before the
  // tween was made.
  DOScale(hidden->transform(), 3, 0.5f).OnComplete([&] { completed = true; });
  Run(0.5f);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(hidden->transform().localScale().x, 3);
}

TEST_F(TweenShortcutsTest, KillByTargetStopsOnlyThatTargetsTweens) {
  SceneObject* a = Ui("A");
  SceneObject* b = Ui("B");
  auto* image = a->AddComponent<Image>();
  // This move and the scale below have the Transform as target and make up the 2 that DOKill
  // returns; the fade's target is the Image, so it survives.
  DOMove(a->transform(), {5, 5, 0}, 1);
  DOScale(a->transform(), 2, 1);
  DOFade(*image, 0, 1);  // same object, other target
  Tween other = DOMove(b->transform(), {1, 0, 0}, 1);
  Run(0.25f);
  EXPECT_TRUE(IsTweening(a->transform()));
  EXPECT_EQ(DOKill(a->transform()), 2);
  EXPECT_FALSE(IsTweening(a->transform()));
  EXPECT_TRUE(IsTweening(*image));
  EXPECT_TRUE(other.IsPlaying());
  // With `complete` set, the tween is first taken to its end, so alpha is 0 after just 0.25 s of a
  // 1 s fade.
  EXPECT_EQ(TweenManager::Instance().KillTarget(image, /*complete=*/true), 1);
  EXPECT_FLOAT_EQ(image->color().a, 0);
}

TEST_F(TweenShortcutsTest, RotationModes) {
  struct Case {
    RotateMode mode;
    float start, end;
    float quarter;      // world angle (0..360) a quarter of the way, linear ease
    float final_local;  // the local angle it ends on
  };
  // `quarter` is the start plus a quarter of the turn: 350 + 20 / 4 = 355, or 350 - 340 / 4 = 265.
  // The world angle is wrapped, so 0 - 22.5 reads 337.5, while the local angle keeps whole turns
  // and signs, hence 370 and -10. In the two add modes `end` is an amount on top of the start: 30
  // + 360 = 390.
  const Case cases[] = {
      {RotateMode::kFast, 350, 10, 355, 370},          // +20 the short way
      {RotateMode::kFast, 10, 350, 5, -10},            // -20
      {RotateMode::kFastBeyond360, 350, 10, 265, 10},  // down the long way
      {RotateMode::kFastBeyond360, 0, 720, 180, 720},  // two full turns
      {RotateMode::kWorldAxisAdd, 30, 360, 120, 390},  // adds a whole turn
      {RotateMode::kLocalAxisAdd, 0, -90, 337.5f, -90},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    SceneObject* o = SceneObject::Create("Wheel");
    o->transform().SetLocalEulerAngles({0, 0, c.start});
    DORotate(o->transform(), {0, 0, c.end}, 1, c.mode).SetEase(Ease::kLinear);
    Run(0.25f);
    EXPECT_NEAR(o->transform().eulerAngles().z, c.quarter, 1e-3f)
        << static_cast<int>(c.mode) << " " << c.start << "->" << c.end;
    Run(0.75f);
    EXPECT_NEAR(o->transform().localEulerAngles().z, c.final_local, 1e-3f)
        << static_cast<int>(c.mode) << " " << c.start << "->" << c.end;
  }
}

TEST_F(TweenShortcutsTest, PunchAndShakeEndWhereTheyStarted) {
  SceneObject* o = SceneObject::Create("Button");
  Transform& t = o->transform();
  // A rest pose away from the defaults, so a tween that ended at scale 1 or at the origin would
  // fail.
  t.SetLocalScale({0.8f, 0.8f, 1});
  t.SetLocalPosition({2, 3, 0});
  struct Case {
    const char* name;
    std::function<Tween()> start;
  };
  const Case cases[] = {
      {"punch scale",
       [&] {
         return DOPunchScale(t, {0.2f, 0.2f, 0}, 0.5f, 6, 0.5f);
       }},
      {"punch position",
       [&] {
         return DOPunchPosition(t, {0, 1, 0}, 0.5f);
       }},
      {"punch rotation",
       [&] {
         return DOPunchRotation(t, {0, 0, 30}, 0.5f);
       }},
      {"shake position", [&] { return DOShakePosition(t, 0.5f, 0.3f); }},
      {"shake rotation", [&] { return DOShakeRotation(t, 0.5f); }},
      {"shake scale", [&] { return DOShakeScale(t, 0.5f, 0.2f, 20, 90, false); }},
  };
  for (const Case& c : cases) {
    c.start();
    Run(0.25f);
    // Read half way through the 0.5 s effects. One changed component is enough, and exact
    // comparison works because the rest values were set from the same constants.
    const bool moved =
        t.localScale().x != 0.8f || t.localPosition().y != 3 || t.localEulerAngles().z != 0;
    EXPECT_TRUE(moved) << c.name;
    Run(0.5f);
    EXPECT_NEAR(t.localScale().x, 0.8f, 1e-5f) << c.name;
    EXPECT_NEAR(t.localPosition().x, 2, 1e-5f) << c.name;
    EXPECT_NEAR(t.localPosition().y, 3, 1e-5f) << c.name;
    EXPECT_NEAR(t.localEulerAngles().z, 0, 1e-4f) << c.name;
  }
}

TEST_F(TweenShortcutsTest, BlendableMovesAddUp) {
  SceneObject* o = SceneObject::Create("Card");
  // Each tween adds its own change instead of writing an absolute position, so overlapping ones
  // with different lengths and eases sum up: x = 2 + 1, y = 3 + 1.
  DOBlendableMoveBy(o->transform(), {2, 0, 0}, 1);
  DOBlendableMoveBy(o->transform(), {0, 3, 0}, 0.5f);
  DOBlendableMoveBy(o->transform(), {1, 1, 0}, 1).SetEase(Ease::kLinear);
  Run(1);
  EXPECT_NEAR(o->transform().position().x, 3, 1e-5f);
  EXPECT_NEAR(o->transform().position().y, 4, 1e-5f);
}

TEST_F(TweenShortcutsTest, TweensFollowTheirClocksInTheFrameLoop) {
  SceneObject* o = SceneObject::Create("Clock");
  Transform& t = o->transform();
  // Three tweens share one transform, each on another clock. They write separate components, so
  // moving x must leave y alone or it would cancel the unscaled move.
  DOMoveX(t, 1, 1).SetEase(Ease::kLinear);
  DOMoveY(t, 1, 1).SetEase(Ease::kLinear).SetUpdate(UpdateType::kUnscaled);
  DOScaleX(t, 2, 1).SetEase(Ease::kLinear).SetUpdate(UpdateType::kFixed);
  Time::SetTimeScale(0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 0);     // game time stands still
  EXPECT_FLOAT_EQ(t.position().y, 0.5f);  // real time goes on
  EXPECT_FLOAT_EQ(t.localScale().x, 1);   // no fixed steps at time scale 0
  Time::SetTimeScale(1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 0.5f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
}

TEST_F(TweenShortcutsTest, ResetDropsEveryTweenWithoutCallbacks) {
  SceneObject* o = SceneObject::Create("Orb");
  bool called = false;
  DOMove(o->transform(), {1, 1, 0}, 1).OnComplete([&] { called = true; });
  Run(0.25f);
  Engine::Reset();
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  EXPECT_FALSE(called);
  // The hooks are back for the fresh engine.
  SceneObject* p = SceneObject::Create("Orb2");
  DOMoveX(p->transform(), 4, 0.25f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(p->transform().position().x, 4);
}

TEST_F(TweenShortcutsTest, SequencedShortcutOnADestroyedObjectLeavesTheRestRunning) {
  SceneObject* doomed = SceneObject::Create("Doomed");
  SceneObject* kept = SceneObject::Create("Kept");
  bool done = false;
  Sequence s = Sequence::Create();
  // The doomed item is cut off at 0.25 s while the joined move goes on; the last move still starts
  // at 0.5 and ends at 1.0, inside the 1.25 s run.
  s.Append(DOMoveX(doomed->transform(), 5, 0.5f))
      .Join(DOMoveX(kept->transform(), 5, 0.5f))
      .Append(DOMoveY(kept->transform(), 2, 0.5f))
      .OnComplete([&] { done = true; });
  Run(0.25f);
  SceneObject::DestroyImmediate(doomed);
  Run(1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(kept->transform().position().y, 2);
}

TEST_F(TweenShortcutsTest, TypewriterText) {
  auto* text = Ui("Label")->AddComponent<Text>();
  // Six letters show over 1 s, the space included and tags not counted. At 0.5 s that is 3, before
  // the opening tag; at 0.75 s it is 4.5, rounded down to 4.
  DOText(*text, "Hi <b>you</b>", 1).SetEase(Ease::kLinear);
  Run(0.5f);
  EXPECT_EQ(text->text(), "Hi ");
  Run(0.25f);
  EXPECT_EQ(text->text(), "Hi <b>y");  // 4 of 6 letters; the tag comes whole with the next one
  Run(0.25f);
  EXPECT_EQ(text->text(), "Hi <b>you</b>");
}

// Checks at compile time that the real ScrollRect meets the requirements of both scroll shortcuts,
// since the test below runs on FakeScroll.
static_assert(VerticalScrollable<ScrollRect> && HorizontalScrollable<ScrollRect>);

// Offers the accessors the scroll shortcuts use, over two plain floats. They start at the opposite
// ends from the first tweens' targets, so both have to move.
struct FakeScroll : Component {
  float v = 1, h = 0;
  float verticalNormalizedPosition() const { return v; }
  void SetVerticalNormalizedPosition(float x) { v = x; }
  float horizontalNormalizedPosition() const { return h; }
  void SetHorizontalNormalizedPosition(float x) { h = x; }
};

TEST_F(TweenShortcutsTest, ScrollPositionsAndComponentLinks) {
  SceneObject* o = Ui("Scroll");
  auto* scroll = o->AddComponent<FakeScroll>();
  DOVerticalNormalizedPos(*scroll, 0, 0.5f);
  DOHorizontalNormalizedPos(*scroll, 1, 0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(scroll->v, 0);
  EXPECT_FLOAT_EQ(scroll->h, 1);

  // Destroying only the component stops tweens on it.
  Tween t = DOVerticalNormalizedPos(*scroll, 1, 1);
  Run(0.25f);
  // The object itself stays, so the link must be to the component. The tween is 0.25 s into a 1 s
  // move and cannot have ended by finishing.
  SceneObject::DestroyImmediate(scroll);
  Run(0.25f);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace qv
