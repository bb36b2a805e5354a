// The small self-driving tween and per-frame animation components.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "effects_fixture.h"
#include "engine/fx/animation_curve.h"
#include "engine/fx/line_renderer.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "ui/fx/alpha_animate.h"
#include "ui/fx/bounce_anim.h"
#include "ui/fx/breath_light.h"
#include "ui/fx/fade_and_scan_anim.h"
#include "ui/fx/fade_anim.h"
#include "ui/fx/fade_in_out.h"
#include "ui/fx/floating.h"
#include "ui/fx/jump_anim.h"
#include "ui/fx/lose_heart.h"
#include "ui/fx/pop_anim.h"
#include "ui/fx/rotate.h"
#include "ui/fx/rotate_animate.h"
#include "ui/fx/scale_animate.h"
#include "ui/fx/scale_animate_2d.h"
#include "ui/fx/sprite_animate.h"
#include "ui/widgets/book_cover.h"
#include "wordplay/jump_level_anim.h"
#include "wordplay/line_drawer.h"

namespace qv {
namespace {

// Drives each component through simulated frames and compares what it leaves on the transform,
// image or text with values worked out by hand. A frame lasts 0.02 s unless a test passes its own
// length, so Seconds(0.2) is ten frames. UntilElapsed goes by a tween's own clock instead, which
// suits components that begin after a delay.
class TweenComponentsTest : public test::EffectsFixture {
 protected:
  // An object on the canvas whose components are added by `add` before they wake.
  template <class F>
  SceneObject* Make(F add, Vector2 pos = {0, 0}) {
    // Waking waits for this scope to close, after `add` has run. Fields that `add` sets, such as
    // playOnAwake or isLoop, are thus in place when the component wakes, and the caller gets an
    // object that is already awake.
    BuildScope scope;
    SceneObject* o = MakeImage("Thing", canvas_object, pos, {100, 100});
    add(o);
    return o;
  }
  // Reads the anchored x, while Y reads the transform's local y; the two are not one coordinate
  // pair.
  static float X(const SceneObject* o) { return RectTransform::Of(*o)->anchoredPosition().x; }
  static float Y(const SceneObject* o) { return o->transform().localPosition().y; }
};

// --- per-frame animators ---

TEST_F(TweenComponentsTest, AlphaAnimatePingPongsBetweenItsBounds) {
  const float dt = 1 / 60.f;
  ImageAlphaAnimate* anim = nullptr;
  SceneObject* o = Make([&](SceneObject* t) { anim = t->AddComponent<ImageAlphaAnimate>(); });
  Image* image = o->GetComponent<Image>();
  image->SetColor({1, 1, 1, 0.5f});
  anim->Run();

  // Frames at which the alpha sits on a bound; rounding of the frame time may move each by one.
  std::vector<int> tops, bottoms;
  // The alpha moves by 1 a second, so a full sweep takes 60 frames. From 0.5 it meets a bound near
  // frames 30, 90 and 150; the next one, near 210, lies beyond the frames watched.
  for (int frame = 1; frame <= 160; ++frame) {
    Frames(1, dt);
    const float a = image->color().a;
    ASSERT_GE(a, 0);
    ASSERT_LE(a, 1);
    // Counts only frames with the alpha exactly on a bound, so the component has to clamp there,
    // and for a single frame, before it turns.
    if (a == 1) tops.push_back(frame);
    if (a == 0) bottoms.push_back(frame);
  }
  ASSERT_EQ(tops.size(), 2u);
  ASSERT_EQ(bottoms.size(), 1u);
  EXPECT_NEAR(tops[0], 30, 1);               // 0.5 s up from 0.5
  EXPECT_NEAR(bottoms[0] - tops[0], 60, 1);  // 1 s down
  EXPECT_NEAR(tops[1] - bottoms[0], 60, 1);  // 1 s up again

  anim->Stop();
  // Frame 160 is about ten frames into the fall from the second top, so the alpha is near 0.83,
  // clear of both bounds.
  const float held = image->color().a;
  Frames(10, dt);
  EXPECT_FLOAT_EQ(image->color().a, held);
  anim->Run();  // on from where it stopped, in the same direction (falling)
  Frames(1, dt);
  EXPECT_LT(image->color().a, held);
}

TEST_F(TweenComponentsTest, ScaleAnimateBouncesEachAxisOnItsOwn) {
  ScaleAnimate* anim = nullptr;
  SceneObject* o = Make([&](SceneObject* t) {
    // x and y start 0.1 apart inside the same 0.8 to 1.2 range, so they reach the bounds at
    // different times. The z of 7 lies outside that range and must come through untouched.
    t->transform().SetLocalScale({1, 0.9f, 7});
    anim = t->AddComponent<ScaleAnimate>();
    anim->minScaleX = anim->minScaleY = 0.8f;
    anim->maxScaleX = anim->maxScaleY = 1.2f;
  });
  anim->Run();
  float min_x = 9, max_x = 0, min_y = 9, max_y = 0;
  bool differ = false;
  for (int i = 0; i < 300; ++i) {  // 6 s: more than two full bounces
    Frames(1);
    Vector3 s = o->transform().localScale();
    min_x = std::min(min_x, s.x), max_x = std::max(max_x, s.x);
    min_y = std::min(min_y, s.y), max_y = std::max(max_y, s.y);
    // Stays true once set: the axes can cross while one rises and the other falls, so a single
    // frame can't decide it.
    differ = differ || std::fabs(s.x - s.y) > 0.05f;
    EXPECT_FLOAT_EQ(s.z, 7);
  }
  EXPECT_NEAR(min_x, 0.8f, 1e-4f);
  EXPECT_NEAR(max_x, 1.2f, 1e-4f);
  EXPECT_NEAR(min_y, 0.8f, 1e-4f);
  EXPECT_NEAR(max_y, 1.2f, 1e-4f);
  EXPECT_TRUE(differ);  // the axes keep their own phase
}

TEST_F(TweenComponentsTest, RotationComponents) {
  RotateAnimate* spin = nullptr;
  SceneObject* a = Make([&](SceneObject* t) { spin = t->AddComponent<RotateAnimate>(); });
  SceneObject* b = Make([&](SceneObject* t) { t->AddComponent<Rotate>(); });
  Seconds(1);
  EXPECT_FLOAT_EQ(a->transform().localEulerAngles().z, 0);       // RotateAnimate waits for Run
  EXPECT_NEAR(b->transform().localEulerAngles().z, -75, 1e-2f);  // clockwise by itself
  spin->Run();
  Seconds(1);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 45, 1e-2f);
  // A new axis takes effect without another Run: x climbs from 0 to 45 in the next second.
  spin->axis = RotateAxis::X;
  Seconds(1);
  EXPECT_NEAR(a->transform().localEulerAngles().x, 45, 1e-2f);
  spin->Stop();
  Seconds(1);
  EXPECT_NEAR(a->transform().localEulerAngles().x, 45, 1e-2f);
}

TEST_F(TweenComponentsTest, CurveDrivenFloatAndScale) {
  Floating* floating = nullptr;
  ScaleAnimate2D* pulse = nullptr;
  SceneObject* f = Make([&](SceneObject* t) {
    floating = t->AddComponent<Floating>();
    // The curve rises from 0 to 1 over one second and `scale` multiplies it, so after 0.5 s the
    // object is 2 * 0.5 = 1 unit above its origin.
    floating->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    floating->scale = 2;
  });
  SceneObject* s = Make([&](SceneObject* t) {
    pulse = t->AddComponent<ScaleAnimate2D>();
    // The curve gives 1 + t and is read from t = 0.5. Half a second later it stands at 2, and
    // times 0.5 that is a scale of 1. z is not driven.
    pulse->animationCurve = AnimationCurve::Linear(0, 1, 1, 2);
    pulse->scale = 0.5f;
    pulse->startTime = 0.5f;
  });
  Frames(1);  // origin taken on the first frame
  // Floating adds its curve to this origin, so it has to be read before Run moves the object.
  const Vector3 origin = f->transform().position();
  floating->Run();
  pulse->Run();
  Seconds(0.5);
  EXPECT_NEAR(f->transform().position().y - origin.y, 2 * 0.5f, 0.03f);
  EXPECT_NEAR(f->transform().position().x, origin.x, 1e-4f);
  ExpectScale(s->transform(), {0.5f * 2, 0.5f * 2, 1}, 1e-3f);  // curve at 0.5 + 0.5

  floating->Stop();
  pulse->Stop();
  pulse->Run();  // starts over at startTime
  Frames(1);
  // One frame of 0.02 s past startTime puts the curve at 1.52, which gives a scale of 0.76. A
  // clock that had carried on from 1 s would not show this drop.
  ExpectScale(s->transform(), {0.5f * 1.52f, 0.5f * 1.52f, 1}, 1e-3f);
}

TEST_F(TweenComponentsTest, SpriteAnimateStopsOnTheLastSpriteOfTheLastPlay) {
  std::vector<std::shared_ptr<const Sprite>> sprites;
  for (int i = 0; i < 4; ++i) sprites.push_back(std::make_shared<Sprite>());
  SpriteAnimate* anim = nullptr;
  Image* image = nullptr;
  Make([&](SceneObject* t) {
    image = t->GetComponent<Image>();
    anim = t->AddComponent<SpriteAnimate>();
    anim->targetImage = image;
    anim->sprites = sprites;
    anim->frameTime = 0.05f;
    anim->playCount = 2;
  });
  int told = 0;
  anim->OnAnimCompleted.Add(
      {static_cast<const void*>(anim), std::function<void(SpriteAnimate*)>([&](SpriteAnimate* who) {
         ++told;
         EXPECT_EQ(who, anim);
       })});
  anim->Run();
  std::vector<int> shown;
  for (int i = 0; i < 60; ++i) {
    Frames(1, 0.05f);  // one sprite step per frame
    for (int k = 0; k < 4; ++k) {
      // Records a sprite only when it differs from the last one recorded, so the many frames held
      // on the final sprite add nothing.
      if (image->sprite() == sprites[k] && (shown.empty() || shown.back() != k)) shown.push_back(k);
    }
  }
  // Sprite 0 counts as shown when the run starts, so the first step goes to 1. Two plays of four
  // sprites take seven steps, and the step that would wrap a second time ends the run instead,
  // leaving sprite 3 up.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(anim->isRunning);
  EXPECT_EQ(image->sprite(), sprites[3]);
}

TEST_F(TweenComponentsTest, SpriteAnimateWithoutListenersKeepsCycling) {
  std::vector<std::shared_ptr<const Sprite>> sprites(3);
  for (auto& s : sprites) s = std::make_shared<Sprite>();
  SpriteAnimate* anim = nullptr;
  Make([&](SceneObject* t) {
    anim = t->AddComponent<SpriteAnimate>();
    anim->targetImage = t->GetComponent<Image>();
    anim->sprites = sprites;
    anim->frameTime = 0;  // raised to the minimum
  });
  // The minimum has been applied by the time the object is awake, before Run is called.
  EXPECT_FLOAT_EQ(anim->frameTime, SpriteAnimate::kMinFrameTime);
  anim->Run();
  Frames(30, 0.5f);  // a long frame still makes one step
  EXPECT_TRUE(anim->isRunning);
  // Thirty steps over three sprites are ten complete rounds: the index is back at 0 and the count
  // has gone up once a round.
  EXPECT_EQ(anim->currentIndex, 30 % 3);
  EXPECT_EQ(anim->currentCount, 10);
}

// --- sequences ---

TEST_F(TweenComponentsTest, FadeAndScanPlaysByItselfAndRestartsEachRound) {
  FadeAndScanAnim* anim = nullptr;
  SceneObject* light = nullptr;
  SceneObject* o = Make([&](SceneObject* t) {
    anim = t->AddComponent<FadeAndScanAnim>();
    light = MakeRect("Light", t, {-300, 5}, {20, 100});
    anim->scanLight = RectTransform::Of(*light);
  });
  Seconds(0.36);  // first frame + 0.34 s: not yet
  EXPECT_EQ(anim->type, ScanState::Pause);
  // At 0.44 s after the first frame the start delay is over and the state has changed with no call
  // to Play.
  Seconds(0.1);
  EXPECT_EQ(anim->type, ScanState::Play);

  // Goes by the sequence's own elapsed time, so the start delay and the frame it ended on don't
  // shift the checkpoints.
  auto until = [&](double t) { UntilElapsed(anim->mainTween, t); };
  // The scale swells to 1.1 at 0.2 s and dips to 0.925 at 0.4 s. The light then crosses from -300
  // to 0 in 8/15 s while the scale settles at 1, and the round rests until 1.933 s.
  until(0.2);
  EXPECT_NEAR(o->transform().localScale().x, 1.1f, 0.01f);
  until(0.4);
  EXPECT_NEAR(o->transform().localScale().x, 0.925f, 0.01f);
  EXPECT_NEAR(X(light), -300, 1);
  until(0.4 + 8.0 / 15);
  EXPECT_NEAR(X(light), 0, 1);
  EXPECT_NEAR(o->transform().localScale().x, 1, 0.01f);
  until(1.9);
  EXPECT_NEAR(X(light), 0, 1e-3f);
  until(1.98);  // the second round began at 1.933: the light is back at its start
  EXPECT_NEAR(X(light), -300, 1);
  // About 0.047 s into the round the swell has begun, while the light waits for its turn at 0.4 s.
  EXPECT_GT(o->transform().localScale().x, 1);

  // Paused during the swell, where each frame would change the scale; in the resting part an
  // unchanged scale would prove nothing.
  anim->Pause();
  const float held = o->transform().localScale().x;
  Seconds(0.2);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, held);
  anim->UnPause();
  Seconds(0.04);
  EXPECT_NE(o->transform().localScale().x, held);
}

TEST_F(TweenComponentsTest, FadeAndScanStopIsFinal) {
  FadeAndScanAnim* anim = nullptr;
  SceneObject* light = nullptr;
  SceneObject* o = Make([&](SceneObject* t) {
    anim = t->AddComponent<FadeAndScanAnim>();
    anim->playOnAwake = false;
    light = MakeRect("Light", t, {-300, 5}, {20, 100});
    anim->scanLight = RectTransform::Of(*light);
  });
  // A whole second is well past the self-start delay, so a component that ignored playOnAwake
  // would be playing by now.
  Seconds(1);
  EXPECT_EQ(anim->type, ScanState::Pause);
  anim->Play();
  Seconds(0.7);
  // Stop doesn't freeze things where they are: it puts the light at the end of its sweep, x = 0,
  // and the scale at 1. The y of 5 from the layout is kept.
  anim->Stop();
  ExpectScale(o->transform(), Vector3::one());
  EXPECT_FLOAT_EQ(X(light), 0);
  EXPECT_FLOAT_EQ(RectTransform::Of(*light)->anchoredPosition().y, 5);
  // Unlike Pause, which UnPause takes back, Stop can't be undone: this Play starts no sequence.
  anim->Play();
  Seconds(1);
  ExpectScale(o->transform(), Vector3::one());
  EXPECT_FALSE(anim->mainTween.IsActive());
}

TEST_F(TweenComponentsTest, BounceAnimsOvershootAndSettle) {
  BounceLeftAnim* left = nullptr;
  BounceRightAnim* right = nullptr;
  SceneObject* l = Make([&](SceneObject* t) { left = t->AddComponent<BounceLeftAnim>(); }, {50, 0});
  SceneObject* r =
      Make([&](SceneObject* t) { right = t->AddComponent<BounceRightAnim>(); }, {50, 0});
  // originX is taken from the layout as the component wakes, and the positions below are offsets
  // from it.
  EXPECT_FLOAT_EQ(left->originX, 50);
  left->Show();
  right->Show();
  // Show moves the object to its starting point within the call, before a frame runs: -140 for the
  // left one, 240 for the right.
  EXPECT_FLOAT_EQ(X(l), 50 - 190);
  EXPECT_FLOAT_EQ(X(r), 50 + 190);
  // The left one shoots past its origin to 80 at 0.2 s, swings back to 40 at 0.3 s and rests at 50
  // at 0.4 s. The right one mirrors it: 20, 60, 50.
  Seconds(0.2);
  EXPECT_NEAR(X(l), 50 + 30, 0.5f);
  EXPECT_NEAR(X(r), 50 - 30, 0.5f);
  Seconds(0.1);
  EXPECT_NEAR(X(l), 50 - 10, 0.5f);
  EXPECT_NEAR(X(r), 50 + 10, 0.5f);
  Seconds(0.1);
  EXPECT_NEAR(X(l), 50, 0.01f);
  EXPECT_NEAR(X(r), 50, 0.01f);

  bool gone = false;
  // The callback is optional. Both objects leave to the same offset that Show starts from.
  left->Dismiss([&] { gone = true; });
  right->Dismiss();
  Seconds(0.42);
  EXPECT_TRUE(gone);
  EXPECT_NEAR(X(l), 50 - 190, 0.01f);
  EXPECT_NEAR(X(r), 50 + 190, 0.01f);
}

TEST_F(TweenComponentsTest, BounceRightShowTwiceStartsOver) {
  BounceRightAnim* right = nullptr;
  SceneObject* r = Make([&](SceneObject* t) { right = t->AddComponent<BounceRightAnim>(); });
  right->Show();
  Seconds(0.1);
  // Copies the handle, because the second Show puts a new sequence in showSequence. Through the
  // copy the test sees that the first one was killed; left running, it would compete with the new
  // one for the same x.
  Sequence first = right->showSequence;
  right->Show();
  EXPECT_FALSE(first.IsActive());
  EXPECT_FLOAT_EQ(X(r), 190);
  Seconds(0.42);
  EXPECT_NEAR(X(r), 0, 0.01f);
}

TEST_F(TweenComponentsTest, SelfStartingTimelines) {
  // JumpAnim: two hops and a rest, 1.3 s a round.
  SceneObject* jump = Make([](SceneObject* t) { t->AddComponent<JumpAnim>(); }, {0, 100});
  // PopAnim: scale 0 when created, grows after 0.4 s, 0.9 s in all.
  SceneObject* pop = Make([](SceneObject* t) { t->AddComponent<PopAnim>()->scaleValue = 2; });
  ExpectScale(pop->transform(), Vector3::zero());
  // FadeInOut: invisible when created, switched off 0.55 s after its first frame.
  Text* text = nullptr;
  SceneObject* flash = Make([&](SceneObject* t) {
    text = MakeRect("Label", t, {0, 0}, {100, 40})->AddComponent<Text>();
    t->AddComponent<FadeInOut>()->targetText = text;
  });
  EXPECT_FLOAT_EQ(text->color().a, 0);

  // The times noted below include this frame's 0.02 s: 0.02 + 0.18 makes the first 0.2.
  Frames(1);  // first frame
  ExpectScale(pop->transform(), {0, 0, 1});
  Seconds(0.18);  // 0.2
  // A hop climbs 20 in 0.2 s and falls back in the next 0.2 s, so the peaks of a round lie at 0.2
  // s and 0.6 s.
  EXPECT_NEAR(Y(jump), 120, 0.01f);
  EXPECT_FLOAT_EQ(text->color().a, 1);
  Seconds(0.2);  // 0.4
  EXPECT_NEAR(Y(jump), 100, 0.01f);
  ExpectScale(pop->transform(), {0, 0, 1});
  EXPECT_TRUE(text->gameObject()->activeSelf());
  Seconds(0.2);  // 0.6
  EXPECT_NEAR(Y(jump), 120, 0.01f);
  // PopAnim overshoots by a tenth before it settles. scaleValue multiplies x and y but not z,
  // hence 2 * 1.1 beside a plain 1.1.
  ExpectScale(pop->transform(), {2.2f, 2.2f, 1.1f});
  EXPECT_FALSE(text->gameObject()->activeSelf());
  // Only the text's own object is switched off; the one that carries FadeInOut stays on.
  EXPECT_TRUE(flash->activeSelf());
  Seconds(0.3);  // 0.9
  ExpectScale(pop->transform(), {2, 2, 1});
  Seconds(0.4);  // 1.3: resting; 1.5: the next round's first hop is up
  EXPECT_NEAR(Y(jump), 100, 0.01f);
  Seconds(0.2);
  EXPECT_NEAR(Y(jump), 120, 0.01f);
}

TEST_F(TweenComponentsTest, FadeAnimLoopsOrFadesOnce) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    Image* image = nullptr;
    FadeAnim* fade = nullptr;
    Make([&](SceneObject* t) {
      image = t->GetComponent<Image>();
      fade = t->AddComponent<FadeAnim>();
      fade->isLoop = loop;
      fade->fadeAlpha = 0.2f;
      fade->fadeTime = 0.5f;
    });
    UntilElapsed(fade->tweener, 0.3);
    // 0.3 s of 0.5 s is 60 % of the way from 1 down to 0.2, which gives 0.52.
    EXPECT_NEAR(image->color().a, 1 - 0.8f * 0.6f, 1e-3f);  // linear
    UntilElapsed(fade->tweener, 0.5);
    EXPECT_NEAR(image->color().a, 0.2f, 1e-3f);
    UntilElapsed(fade->tweener, 1);
    // The loop runs back up the way it came and is at 1 again after 1 s; the single fade has ended
    // and holds 0.2.
    EXPECT_NEAR(image->color().a, loop ? 1.f : 0.2f, 1e-3f);
    Seconds(0.5);
    // The loop is now at the bottom of its second fall, so both cases agree here for different
    // reasons.
    EXPECT_NEAR(image->color().a, 0.2f, 1e-3f);
  }
}

TEST_F(TweenComponentsTest, BreathLightStartsAfterItsDelayAndBreathes) {
  Image* light = nullptr;
  BreathLight* breath = nullptr;
  SceneObject* button = Make([&](SceneObject* t) {
    light = MakeImage("Outline", t, {0, 0}, {110, 110})->GetComponent<Image>();
    // The first breath rises from this alpha of 0 but sinks only to 0.2, and round two rises from
    // there.
    light->SetColor({1, 1, 1, 0});
    breath = t->AddComponent<BreathLight>();
    breath->outlinelight = light;
    breath->button = RectTransform::Of(*t);
  });
  breath->Show();
  // The delay is 1.5 s, so the two checks sit one frame before it ends and one frame after.
  Seconds(1.48);
  EXPECT_FALSE(breath->breathSequence.IsActive());
  ExpectScale(button->transform(), Vector3::one());
  Seconds(0.04);
  ASSERT_TRUE(breath->breathSequence.IsPlaying());
  UntilElapsed(breath->breathSequence, 0.8);
  ExpectScale(button->transform(), {1.05f, 1.05f, 1.05f});
  EXPECT_NEAR(light->color().a, 1, 1e-3f);
  UntilElapsed(breath->breathSequence, 1.6);
  ExpectScale(button->transform(), Vector3::one());
  EXPECT_NEAR(light->color().a, 0.2f, 1e-3f);
  UntilElapsed(breath->breathSequence, 2.4);  // round two
  EXPECT_NEAR(light->color().a, 1, 1e-3f);
}

TEST_F(TweenComponentsTest, LoseHeartBreaksAndGoes) {
  Image* left = nullptr;
  Image* right = nullptr;
  SceneObject* heart = Make([&](SceneObject* t) {
    left = MakeImage("L", t, {-20, 0}, {40, 40})->GetComponent<Image>();
    right = MakeImage("R", t, {20, 0}, {40, 40})->GetComponent<Image>();
    auto* lose = t->AddComponent<LoseHeart>();
    lose->leftHeartImage = left;
    lose->rightHeartImage = right;
  });
  // A Ref turns false once its object is destroyed, whereas the raw `heart` pointer would dangle
  // and tell nothing.
  Ref<SceneObject> alive(heart);
  Seconds(0.2);
  // The halves tip away from each other, the left one counter-clockwise and the right one
  // clockwise.
  EXPECT_GT(left->transform().localEulerAngles().z, 0);
  EXPECT_LT(right->transform().localEulerAngles().z, 0);
  EXPECT_GT(right->color().a, 0);
  Seconds(0.14);
  EXPECT_FALSE(alive);
}

// --- path walkers ---

TEST_F(TweenComponentsTest, JumpLevelAnimReportsTheFirstWayPointAtOnceAndWalks) {
  JumpLevelAnim* anim = nullptr;
  SceneObject* o = Make([&](SceneObject* t) { anim = t->AddComponent<JumpLevelAnim>(); });
  std::vector<int> segments;
  // Set before SetPositions, which reports segment 0 from inside the call when its second argument
  // is true.
  anim->OnWayPoint = [&](int s) { segments.push_back(s); };
  anim->speed = 100;
  anim->SetPositions({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, true);
  ASSERT_EQ(segments, std::vector<int>{0});
  EXPECT_TRUE(anim->IsPlaying());

  // The path is 200 units long at 100 a second. 0.5 s is half-way along the first leg, 1.5 s
  // half-way up the second and 2.1 s past the end. The tolerance of 2 is one frame's step.
  Seconds(0.5);
  EXPECT_NEAR(o->transform().localPosition().x, 50, 2);
  Seconds(1);
  EXPECT_NEAR(o->transform().localPosition().x, 100, 1e-3f);
  EXPECT_NEAR(o->transform().localPosition().y, 50, 2);
  Seconds(0.6);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(o->transform().localPosition().y, 100, 1e-3f);
  EXPECT_EQ(segments.back(), 2);  // past the end
  EXPECT_NE(std::find(segments.begin(), segments.end(), 1), segments.end());

  segments.clear();
  // With false the path is only stored, and the report of segment 0 waits for StartPlay.
  anim->SetPositions({{0, 0, 0}, {10, 0, 0}}, false);
  EXPECT_TRUE(segments.empty());
  anim->StartPlay();
  EXPECT_EQ(segments, std::vector<int>{0});
}

TEST_F(TweenComponentsTest, MapMoveDrawsTheWalkedPath) {
  // Created before the walker, so that LineDrawer::instance() is already set when the walk starts
  // drawing.
  LineDrawer* drawer = SceneObject::Create("Line")->AddComponent<LineDrawer>();
  ASSERT_EQ(LineDrawer::instance(), drawer);
  SceneObject* walker = SceneObject::Create("Walker");
  auto* move = walker->AddComponent<MapMove>();
  EXPECT_FLOAT_EQ(move->speed, 10);
  move->SetPositions({{0, 0, 0}, {5, 0, 0}}, true);
  Seconds(0.2);
  const auto& line = drawer->line()->positions();
  ASSERT_FALSE(line.empty());
  // Exact equality: the line has to end at the walker's position of this same frame, not the one
  // before.
  EXPECT_EQ(line.back(), walker->transform().position());
  EXPECT_NEAR(walker->transform().position().x, 2, 0.05f);
  drawer->Draw({});
  EXPECT_TRUE(drawer->line()->positions().empty());
}

TEST_F(TweenComponentsTest, BookCoverMovesEveryRenderer) {
  auto* cover = SceneObject::Create("Book")->AddComponent<BookCover>();
  auto* a = SceneObject::Create("A")->AddComponent<LineRenderer>();
  auto* b = SceneObject::Create("B")->AddComponent<LineRenderer>();
  // The empty Ref in the middle is a slot with no renderer: both setters have to skip it and still
  // reach B behind it.
  cover->coverItems = {Ref<WorldRenderer>(a), Ref<WorldRenderer>(), Ref<WorldRenderer>(b)};
  cover->SetLayer("UI");
  cover->SetOrder(7);
  for (LineRenderer* r : {a, b}) {
    EXPECT_EQ(r->sortingLayerName(), "UI");
    EXPECT_EQ(r->sortingOrder(), 7);
  }
}

}  // namespace
}  // namespace qv
