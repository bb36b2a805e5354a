// The self-driving effect components: crown reveal, firework, looping star, countdown pointer,
// bobbing head and the bar pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <list>
#include <vector>

#include "effects_fixture.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/time.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "ui/fx/amazing_head_anim.h"
#include "ui/fx/animator_manager.h"
#include "ui/fx/count_down_animation.h"
#include "ui/fx/fire_work.h"
#include "ui/fx/looping_star.h"
#include "ui/fx/new_crown_anim.h"
#include "ui/widgets/bar_spawner.h"

namespace qv {
namespace {

using test::EffectsFixture;

// Steps frames until game time reaches `t` seconds after `start`.
void Until(double start, double t) {
  while (Time::time() < start + t - 1e-6) Engine::Get().Step(EffectsFixture::kDt);
}

// Builds a crown with images, texts, particle systems and sprites wired, so the tests can read
// each part straight from the component's fields.
class NewCrownAnimTest : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    // The scope stays open until SetUp returns, so the component wakes with the fields below
    // already set.
    BuildScope scope;
    SceneObject* root = MakeRect("Crown", canvas_object, {0, 0}, {400, 400});
    crown = root->AddComponent<NewCrownAnim>();
    auto image = [&](const char* name) {
      return MakeImage(name, root, {0, 0}, {100, 100})->GetComponent<Image>();
    };
    crown->frame = image("Frame");
    crown->lightFrame = image("LightFrame");
    crown->lightBg = image("LightBg");
    crown->circleImage = image("Circle");
    crown->icon = image("Icon");
    crown->maskImage = image("Mask");
    crown->rewardFrame = image("RewardFrame");
    Text* req = MakeRect("Req", root, {0, 0}, {100, 40})->AddComponent<Text>();
    // Two outlines on one text, so the colour test's loop over GetComponents finds more than the
    // first.
    req->gameObject()->AddComponent<Outline>();
    req->gameObject()->AddComponent<Outline>();
    crown->rewardRequirementText = req;
    for (const char* n : {"C1", "C2"}) {
      crown->rewardCountTexts.push_back(MakeRect(n, root, {0, 0}, {10, 10})->AddComponent<Text>());
    }
    crown->pitchOnParticleSystem = SceneObject::Create("Pitch")->AddComponent<ParticleSystem>();
    crown->bgParticleSystem = SceneObject::Create("Bg")->AddComponent<ParticleSystem>();
    // Without this a system could start on its own, and isPlaying() in the timeline test would no
    // longer prove that the reveal started it.
    for (auto* ps : {crown->pitchOnParticleSystem.get(), crown->bgParticleSystem.get()}) {
      ps->SetPlayOnAwake(false);
    }
    // Two separate sprites, so a comparison tells entry 0 (current level) from entry 1 (other
    // level).
    crown->rewardFrameSprites = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
  }

  bool On(const Ref<Image>& i) const { return i->gameObject()->activeSelf(); }

  NewCrownAnim* crown = nullptr;
};

// Until only steps forward, so the checks have to stay in ascending order of time.
TEST_F(NewCrownAnimTest, RevealTimeline) {
  crown->Init();
  EXPECT_FALSE(On(crown->frame));
  EXPECT_FALSE(On(crown->lightBg));
  EXPECT_FALSE(On(crown->circleImage));
  EXPECT_FLOAT_EQ(crown->lightFrame->color().a, 0);
  EXPECT_FLOAT_EQ(crown->maskImage->color().a, 0);
  ExpectScale(crown->circleImage->transform(), Vector3::one() * 0.25f);

  crown->PlayNewCrownAnim();
  Frames(1);
  // Frames(1) has already advanced the clock by 0.02 s, so one step is taken off. Until(start,
  // 0.34) then runs 16 more frames, not 17.
  const double start = Time::time() - kDt;  // the reveal began with this frame
  EXPECT_TRUE(On(crown->frame));            // at once
  // With 0.02 s frames, 0.34 and 0.36 are the frames on either side of the 0.35 s mark.
  Until(start, 0.34);
  ExpectScale(crown->icon->transform(), Vector3::one());  // the bounce waits for 0.35
  EXPECT_FALSE(On(crown->circleImage));
  Until(start, 0.36);
  EXPECT_TRUE(On(crown->circleImage));
  EXPECT_TRUE(crown->pitchOnParticleSystem->isPlaying());
  Until(start, 0.44);
  EXPECT_GT(crown->icon->transform().localScale().x, 1.05f);  // first bounce step, to 1.1
  EXPECT_FALSE(crown->bgParticleSystem->isPlaying());
  Until(start, 0.52);
  EXPECT_TRUE(crown->bgParticleSystem->isPlaying());  // and the light starts turning
  Until(start, 0.6);
  // The angle is negative because the light turns clockwise. It already turns here although its
  // object stays inactive until about 0.75 s.
  EXPECT_LT(crown->lightBg->transform().localEulerAngles().z, 0);
  EXPECT_FALSE(On(crown->lightBg));
  Until(start, 0.8);  // 0.75, give or take the frame in which its sequence was made
  EXPECT_TRUE(On(crown->lightBg));
  Until(start, 0.9);
  EXPECT_NEAR(crown->maskImage->color().a, 1, 1e-3f);
  ExpectScale(crown->icon->transform(), Vector3::one());
  Until(start, 1.2);
  EXPECT_NEAR(crown->lightFrame->color().a, 1, 1e-3f);
  EXPECT_NEAR(crown->circleImage->color().a, 0, 1e-3f);
  // The reveal's tweener has ended by now, so the turning checked below cannot belong to it.
  EXPECT_FALSE(crown->tweener.IsActive());

  // The rotation goes on after the reveal and after Dispose, one turn every 8 s.
  crown->Dispose();
  EXPECT_FALSE(crown->bgParticleSystem->isEmitting());
  Until(start, 4.5);
  // One turn in 8 s is 45 degrees a second. Turning since about 0.5 s gives 4 s x 45 = 180 degrees
  // at 4.5 s, and the tolerance of 1 degree covers one frame (0.9 degrees).
  EXPECT_NEAR(crown->lightBg->transform().localEulerAngles().z, -180, 1);
}

// Neither Init nor the reveal runs first: both looks have to set everything they need themselves.
TEST_F(NewCrownAnimTest, CurrentAndOtherLevelLooks) {
  crown->ShowCurrentLevel();
  EXPECT_TRUE(On(crown->frame));
  EXPECT_FLOAT_EQ(crown->maskImage->color().a, 1);
  const Color purple = Color::FromBytes(0x84, 0x33, 0x90);
  EXPECT_EQ(crown->rewardRequirementText->color(), Color::white());
  for (Outline* o : crown->rewardRequirementText->gameObject()->GetComponents<Outline>()) {
    EXPECT_EQ(o->effectColor(), purple);
  }
  for (auto& t : crown->rewardCountTexts) EXPECT_EQ(t->color(), purple);
  EXPECT_EQ(crown->rewardFrame->sprite(), crown->rewardFrameSprites[0]);

  crown->HideCurrentLevel();
  EXPECT_FALSE(On(crown->frame));
  const Color brown = Color::FromBytes(0xAA, 0x4D, 0x14);
  EXPECT_EQ(crown->rewardRequirementText->color(), Color::FromBytes(0xFC, 0xEE, 0x6D));
  for (auto& t : crown->rewardCountTexts) EXPECT_EQ(t->color(), brown);
  EXPECT_EQ(crown->rewardFrame->sprite(), crown->rewardFrameSprites[1]);
  // Colours and sprite were checked without running a frame. The mask's alpha gets 0.82 / 0.02 =
  // 41 frames to go from 1 to 0.
  Seconds(0.82);
  EXPECT_NEAR(crown->maskImage->color().a, 0, 1e-3f);
}

class EffectComponentsTest : public EffectsFixture {};

TEST_F(EffectComponentsTest, LoopingStarPassTimings) {
  LoopingStar* star = nullptr;
  Image* image = nullptr;
  {
    // The inner block closes the scope before the first frame, so the star wakes with both end
    // points and its image assigned.
    BuildScope scope;
    SceneObject* root = SceneObject::Create("Stars");
    SceneObject* from = SceneObject::CreateWith<RectTransform>("From", root);
    SceneObject* to = SceneObject::CreateWith<RectTransform>("To", root);
    from->transform().SetLocalPosition({1, 2, 0});
    // The offset is (6, 8), hence length 10. The pass time of 2 s expected below therefore means 5
    // units a second.
    to->transform().SetLocalPosition({7, 10, 0});  // 10 units away
    image = SceneObject::CreateWith<RectTransform>("Star", root)->AddComponent<Image>();
    star = root->AddComponent<LoopingStar>();
    star->startTrans = &from->transform();
    star->endTrans = &to->transform();
    star->star = image;
  }
  Frames(1);  // the pass time is taken on the first frame
  EXPECT_FLOAT_EQ(star->time, 2);
  Transform& t = image->transform();
  // Before StartAnimation the star already waits at the start point, invisible through both zero
  // alpha and zero scale.
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 0));
  EXPECT_FLOAT_EQ(image->color().a, 0);
  ExpectScale(t, Vector3::zero());
  const float tilt = t.localEulerAngles().z;
  // The tilt is not fixed, so the test accepts a range instead of one value.
  EXPECT_GE(tilt, -90);
  EXPECT_LE(tilt, 89);

  int calls = 0;
  star->SetOnComplete([&] { ++calls; });
  star->StartAnimation();
  Frames(1);
  // The animation was started between frames, so its time zero lies one step before the current
  // clock.
  const double start = Time::time() - kDt;
  Until(start, 1.0);
  EXPECT_NEAR(image->color().a, 1, 1e-3f);  // faded in at 0.1 + 0.9
  ExpectScale(t, Vector3::one(), 1e-3f);    // grown at half the pass
  Until(start, 1.9);
  EXPECT_NEAR(image->color().a, 0, 1e-3f);  // faded out again
  Until(start, 2.0);
  EXPECT_NEAR(t.localPosition().x, 7, 1e-3f);
  EXPECT_NEAR(t.localPosition().y, 10, 1e-3f);
  ExpectScale(t, Vector3::zero(), 1e-3f);
  // The callback is due at about 3 s, one second after the star arrives. The frames at 2.98 and
  // 3.02 bracket it, leaving one frame of slack, and the counter also shows that it ran once.
  Until(start, 2.98);
  EXPECT_EQ(calls, 0);
  Until(start, 3.02);
  EXPECT_EQ(calls, 1);
}

TEST_F(EffectComponentsTest, LoopingStarTurnsAQuarterFromItsTilt) {
  LoopingStar* star = nullptr;
  Image* image = nullptr;
  {
    BuildScope scope;
    SceneObject* root = SceneObject::Create("Stars");
    SceneObject* from = SceneObject::CreateWith<RectTransform>("From", root);
    SceneObject* to = SceneObject::CreateWith<RectTransform>("To", root);
    // The start point stays at the origin, so this pass is 5 units long, half the distance of the
    // test above.
    to->transform().SetLocalPosition({5, 0, 0});
    image = SceneObject::CreateWith<RectTransform>("Star", root)->AddComponent<Image>();
    star = root->AddComponent<LoopingStar>();
    star->startTrans = &from->transform();
    star->endTrans = &to->transform();
    star->star = image;
  }
  Frames(1);
  star->StartAnimation();
  // Read after StartAnimation but before a frame runs, so this is the angle from which the turn
  // begins.
  const float tilt = image->transform().localEulerAngles().z;
  Seconds(1.02);
  // The angles are compared without wrapping: a tilt of -60 has to end at -150, not at 210.
  EXPECT_NEAR(image->transform().localEulerAngles().z, tilt - 90, 1e-2f);
}

TEST_F(EffectComponentsTest, FireWorkGivesFiveSystemsOneColour) {
  // A fixed seed makes the draws below the same on every run.
  Random::SetGlobalSeed(3);
  FireWork* fw = SceneObject::Create("Firework")->AddComponent<FireWork>();
  auto make = [](const char* n) {
    auto* ps = SceneObject::Create(n)->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    // This colour is not in the palette, so a system that Init leaves alone can be told from one
    // it recolours.
    ps->SetStartColor(Color(0.1f, 0.2f, 0.3f, 1));
    return ps;
  };
  fw->fireWork = make("Main");
  fw->bomb = make("Bomb");
  fw->tail = make("Tail");
  fw->fireTail = make("FireTail");
  fw->dotParticle = make("Dot");
  fw->lineParticle = make("Line");
  fw->flashParticle = make("Flash");
  const std::vector<Color> palette = {Color::FromBytes(0x28, 0xF1, 0xF1),
                                      Color::FromBytes(0xFF, 0xF8, 0x57),
                                      Color::FromBytes(0xEA, 0x69, 0xE9)};
  // Init is repeated on the same object, so later rounds also show that a new draw replaces the
  // previous colour and ranges.
  for (int round = 0; round < 10; ++round) {
    fw->Init();
    const Color c = fw->bomb->startColor();
    EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end());
    for (auto* ps :
         {fw->tail.get(), fw->dotParticle.get(), fw->lineParticle.get(), fw->flashParticle.get()}) {
      EXPECT_EQ(ps->startColor(), c);
    }
    // The fire tail is the exception: it keeps the colour it was made with.
    EXPECT_EQ(fw->fireTail->startColor(), Color(0.1f, 0.2f, 0.3f, 1));
    const ParticleRange life = fw->bomb->startLifetime();
    const ParticleRange speed = fw->bomb->startSpeed();
    // The width of both ranges is fixed and the lower end varies. A lifetime starting at 0.6 runs
    // to 1.1, and a speed starting at 4 runs to 7.
    EXPECT_FLOAT_EQ(life.max - life.min, 0.5f);
    EXPECT_GE(life.min, 0.5f);
    EXPECT_LE(life.min, 0.8f);
    EXPECT_FLOAT_EQ(speed.max - speed.min, 3);
    EXPECT_GE(speed.min, 3);
    EXPECT_LE(speed.min, 7);
  }
  fw->PlayFireWork();
  EXPECT_TRUE(fw->fireWork->isPlaying());
  // Dispose is checked through emission, which has to stop without any frame being run.
  fw->Dispose();
  EXPECT_FALSE(fw->fireWork->isEmitting());
}

TEST_F(EffectComponentsTest, FireWorkColoursAreAllDrawn) {
  Random::SetGlobalSeed(9);
  int seen[3] = {0, 0, 0};
  const Color cyan = Color::FromBytes(0x28, 0xF1, 0xF1);
  const Color yellow = Color::FromBytes(0xFF, 0xF8, 0x57);
  for (int i = 0; i < 300; ++i) {
    const Color c = FireWork::RandomColor();
    // Index 2 takes whatever is neither cyan nor yellow.
    ++seen[c == cyan ? 0 : c == yellow ? 1 : 2];
  }
  // An even draw gives about 100 per colour in 300 tries. The bound of 60 allows for chance but
  // fails if one colour is rare or absent.
  for (int n : seen) EXPECT_GT(n, 60);
}

TEST_F(EffectComponentsTest, CountDownPointerTicksEverySecond) {
  SceneObject* pointer = MakeRect("Pointer", canvas_object, {0, 0}, {10, 80});
  CountDownAnimation* anim = nullptr;
  {
    // The pointer is assigned inside the scope, before the component wakes and begins to turn it.
    BuildScope scope;
    anim = canvas_object->AddComponent<CountDownAnimation>();
    anim->pointer = RectTransform::Of(*pointer);
  }
  // Folds the world angle into the range above -360 up to 0, so that equal directions compare
  // equal: 270 becomes -90, and -450 becomes -90 too.
  auto z = [&] {
    float a = std::fmod(pointer->transform().eulerAngles().z, 360.f);
    return a > 0 ? a - 360 : a;
  };
  // The checks fall at 0.5, 1.5 and 2.5 s, half way between the ticks, when the pointer is at
  // rest.
  Seconds(0.5);  // the first quarter turn and its shake are over
  EXPECT_NEAR(z(), -90, 0.5f);
  Seconds(1);
  EXPECT_NEAR(z(), -180, 0.5f);
  Seconds(1);
  EXPECT_NEAR(z(), -270, 0.5f);
  EXPECT_TRUE(anim->mainCor.running());
  // Destroys the component but not the pointer, which can still be read. Had the ticking gone on,
  // two more quarter turns would bring it to -450, read as -90.
  SceneObject::DestroyImmediate(anim);
  Seconds(2);
  EXPECT_NEAR(z(), -270, 0.5f);
}

// The checks fall at 0.2, 1.0, 1.8, 2.6, 3.0, 3.8 and 4.6 s. One round goes down 12 units, up
// again with a tilt of 5 degrees, down, then level, then up.
TEST_F(EffectComponentsTest, HeadDipsTiltsAndComesBack) {
  SceneObject* head = nullptr;
  {
    BuildScope scope;
    head = MakeRect("Head", canvas_object, {0, 50}, {100, 100});
    auto* anim = head->AddComponent<AmazingHeadAnim>();
    anim->delay = 0.2f;
  }
  auto y = [&] { return head->transform().localPosition().y; };
  auto tilt = [&] { return head->transform().localEulerAngles().z; };
  Seconds(0.2);
  EXPECT_NEAR(y(), 50, 1e-3f);  // the start delay
  Seconds(0.8);
  EXPECT_NEAR(y(), 38, 0.05f);
  Seconds(0.8);
  EXPECT_NEAR(y(), 50, 0.05f);
  EXPECT_NEAR(tilt(), 5, 0.05f);
  Seconds(0.8);
  EXPECT_NEAR(y(), 38, 0.05f);
  Seconds(0.4);  // the tilt back takes 1.2 s
  EXPECT_NEAR(tilt(), 0, 0.05f);
  Seconds(0.8);  // the last rise starts once the tilt is back (at 3.8 s)
  EXPECT_NEAR(y(), 50, 0.05f);
  // This dip ends at 4.6 s. If the 0.2 s delay were repeated it would end at 4.8 s, and the head
  // would still be above 38.
  Seconds(0.8);  // round two dips again, without the delay
  EXPECT_NEAR(y(), 38, 0.05f);
}

TEST_F(EffectComponentsTest, BarSpawnerGrowsItsPoolOnce) {
  SceneObject* chart = MakeRect("Chart", canvas_object, {0, 0}, {600, 300});
  SceneObject* prefab = nullptr;
  {
    BuildScope scope;
    prefab = MakeImage("BarTemplate", canvas_object, {0, 0}, {20, 20});
    prefab->AddComponent<Bar>()->bgImage = prefab->GetComponent<Image>();
    // The template is inactive, so the check on activeInHierarchy below shows that Spawn switches
    // the copies on.
    prefab->SetActive(false);
  }
  auto* spawner = SceneObject::Create("Spawner")->AddComponent<BarSpawner>();
  spawner->barPrefab = prefab;
  spawner->SetParent(RectTransform::Of(*chart));
  EXPECT_EQ(spawner->Spawn(), nullptr);  // not initialised yet
  spawner->Initialize();
  // Count() gives the bars waiting in the pool, not those handed out.
  EXPECT_EQ(spawner->barsPooler->Count(), 4);

  std::vector<Bar*> bars = spawner->Spawn(6);
  ASSERT_EQ(bars.size(), 6u);
  EXPECT_EQ(spawner->barsPooler->Count(), 2);  // 4 + 4 made, 6 out
  for (Bar* bar : bars) {
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    // Bars hang under the chart because SetParent was called before they were spawned.
    EXPECT_EQ(bar->gameObject()->parent(), chart);
    EXPECT_EQ(bar->bgImage.get(), bar->GetComponent<Image>());  // the copy's own image
  }
  // The size has to reach both the bar's own field and its rect transform.
  bars[0]->SetSize({30, 120});
  EXPECT_EQ(bars[0]->Size, Vector2(30, 120));
  EXPECT_EQ(RectTransform::Of(*bars[0])->rect().size(), Vector2(30, 120));

  // Return takes a single bar, a vector or a list. Here 1 + 2 + 1 bars join the 2 waiting ones,
  // which makes 6.
  spawner->Return(bars[0]);
  spawner->Return(std::vector<Bar*>{bars[1], bars[2]});
  spawner->Return(std::list<Bar*>{bars[3]});
  EXPECT_EQ(spawner->barsPooler->Count(), 6);
  EXPECT_FALSE(bars[0]->gameObject()->activeSelf());

  // bars[4] and bars[5] are still handed out at this point. Deinitialize drops the pool and the
  // parent reference regardless.
  spawner->Deinitialize();
  EXPECT_EQ(spawner->barsPooler, nullptr);
  EXPECT_FALSE(spawner->parentTransform);
}

TEST_F(EffectComponentsTest, AnimatorManagerIsASingletonHoldingCurves) {
  auto* manager = SceneObject::Create("Curves")->AddComponent<AnimatorManager>();
  // The curve ends at 2, so the value at 0.5 is 1. A curve that merely returned its input would
  // give 0.5 and fail.
  manager->matchPlayerCurve = AnimationCurve::Linear(0, 0, 1, 2);
  ASSERT_EQ(AnimatorManager::Instance(), manager);
  EXPECT_FLOAT_EQ(AnimatorManager::Instance()->matchPlayerCurve.Evaluate(0.5f), 1);
}

}  // namespace
}  // namespace qv
