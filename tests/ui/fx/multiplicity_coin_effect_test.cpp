// The spin outcome flash: rest look at creation, the flash's end state, and a second show
// restoring the rest look before it flashes again.
#include "ui/fx/multiplicity_coin_effect.h"

#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "engine/scene/build_scope.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/fx/effects_fixture.h"

namespace qv {
namespace {

// Builds the effect on one root with its particle system, and keeps raw pointers to the parts so
// the tests can read them directly.
class MultiplicityCoinEffectTest : public test::EffectsFixture {
 public:
  void SetUp() override {
    EffectsFixture::SetUp();
    root = MakeRect("Effect", canvas_object, {}, {400, 400});
    particles = root->AddComponent<ParticleSystem>();
    SceneObject* bg_object = MakeImage("Bg", root, {}, {400, 400});
    SceneObject* round_object = MakeImage("Round", root, {}, {100, 100});
    // The uneven scale shows that the effect works from the image's own x and y and does not
    // assume 1.
    round_object->transform().SetLocalScale({0.8f, 0.6f, 1});
    SceneObject* frame_object = MakeRect("Frame", root, {}, {400, 400});
    SceneObject* text_object = MakeRect("Text", root, {}, {200, 80});
    bg = bg_object->GetComponent<Image>();
    round = round_object->GetComponent<Image>();
    frame = frame_object->AddComponent<CanvasGroup>();
    text = text_object->AddComponent<Text>();
    {
      BuildScope scope;  // Awake sees the wired fields
      effect = root->AddComponent<MultiplicityCoinEffect>();
      effect->bgImage = Ref<Image>(bg);
      effect->roundImage = Ref<Image>(round);
      effect->highLightFrame = Ref<CanvasGroup>(frame);
      effect->multipleTxt = Ref<Text>(text);
    }
  }
  void ExpectRestLook() {
    // z is 0 although SetUp gave 1, because the rest scale is kept as a Vector2 and loses its z
    // when it is applied.
    ExpectScale(round->transform(), {0.8f, 0.6f, 0});
    EXPECT_FLOAT_EQ(round->color().a, 1);
    EXPECT_EQ(bg->color(), Color(1, 1, 0.5f, 0.95f));
  }

  SceneObject* root = nullptr;
  ParticleSystem* particles = nullptr;
  Image* bg = nullptr;
  Image* round = nullptr;
  CanvasGroup* frame = nullptr;
  Text* text = nullptr;
  MultiplicityCoinEffect* effect = nullptr;
};

// No frame runs after the effect is built, so these values must have been set as it woke.
TEST_F(MultiplicityCoinEffectTest, CreatedAtRest) {
  EXPECT_EQ(effect->roundScale, Vector2(0.8f, 0.6f));
  EXPECT_EQ(bg->color(), Color(1, 1, 0.5f, 0.95f));
}

TEST_F(MultiplicityCoinEffectTest, FlashBlowsUpTheRoundImageAndFadesEverything) {
  // Hidden first, so that the check below proves ShowAnimation switches the object on.
  root->SetActive(false);
  effect->ShowAnimation("x2");
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(text->text(), "x2");
  EXPECT_TRUE(particles->isPlaying());
  Seconds(0.8);
  // The image grows to 13 times its rest scale on both axes: 10.4 by 7.8.
  ExpectScale(round->transform(), {13 * 0.8f, 13 * 0.6f, 0});
  EXPECT_NEAR(round->color().a, 0, 1e-4f);
  EXPECT_NEAR(frame->alpha(), 0, 1e-4f);
  EXPECT_NEAR(bg->color().g, 0.75f, 1e-3f);
  EXPECT_TRUE(root->activeSelf());  // left active and faded out
}

TEST_F(MultiplicityCoinEffectTest, SecondShowStartsAgainFromTheRestLook) {
  effect->ShowAnimation("x2");
  // Stops part way through the first flash, when scale and alpha are away from rest.
  Seconds(0.2);
  effect->ShowAnimation("x5");
  EXPECT_EQ(text->text(), "x5");
  // Checked before a frame runs, so ShowAnimation itself must have restored the look.
  ExpectRestLook();
  Frames(1);  // the first flash no longer pulls the round image to its own progress
  // The bound is 0.88. One frame of the new flash stays below it.
  EXPECT_LT(round->transform().localScale().x, 0.8f * 1.1f);
  Seconds(0.8);
  // Still 13 times the rest scale: had the second show taken the half-grown size as its base, the
  // result would be larger.
  ExpectScale(round->transform(), {13 * 0.8f, 13 * 0.6f, 0});
}

}  // namespace
}  // namespace qv
