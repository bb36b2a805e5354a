// TransController and the flash effect: picking the effect by type, the fallback host of the
// delay scheduler, unscaled fading and what a destroyed effect does.
#include <memory>
#include <string>

#include "core/time/delay_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "ui/transitions/flash_transition.h"
#include "ui/transitions/trans_controller.h"
#include "ui/transitions/transition_fixture.h"

namespace qv::test {
namespace {

// Only Flash is given a template, which leaves Blind as a type without a pair for the lookup test.
class TransControllerTest : public TransitionFixture {
 protected:
  void SetUp() override {
    TransitionFixture::SetUp();
    SceneObject* host = SceneObject::Create("Master");
    trans_ = host->AddComponent<TransController>();
    trans_->transitions = {{TransEffectType::Flash, std::string(TransitionTemplates::kFlash)}};
  }
  // Counting the scene's roots before and after a call shows whether it left an object behind.
  static int Roots() { return SceneManager::GetActiveScene().rootCount(); }
  TransController* trans_ = nullptr;
};

TEST_F(TransControllerTest, ATypeWithoutAPairGivesNothingAndCreatesNothing) {
  const int roots = Roots();
  EXPECT_EQ(trans_->OnTransition(TransEffectType::Blind), nullptr);
  EXPECT_EQ(Roots(), roots);
}

TEST_F(TransControllerTest, TheFirstPairOfTheTypeIsUsed) {
  // Builds the same flash under another root name, so the name alone tells which pair was used.
  SceneManager::RegisterTemplate("Test/OtherFlash", [](SceneObject* parent) {
    SceneObject* root = SceneManager::InstantiateTemplate(TransitionTemplates::kFlash, parent);
    root->SetName("OtherFlash");
    return root;
  });
  // Appended behind the pair from SetUp, so both match the type and only their order can decide.
  trans_->transitions.push_back({TransEffectType::Flash, "Test/OtherFlash"});
  TransitionBase* effect = trans_->OnTransition(TransEffectType::Flash);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->gameObject()->name(), "FlashTransition");
}

TEST_F(TransControllerTest, ItIsTheDelaySchedulersFallbackHostWhileItLives) {
  EXPECT_EQ(DelayScheduler::FallbackHost(), trans_);
  int ran = 0;
  DelayScheduler::Schedule(0.1f, [&] { ++ran; });  // no host of its own
  Seconds(0.2);
  EXPECT_EQ(ran, 1);
  // Destroyed at once rather than at the end of a frame, because the next line checks the host
  // without stepping.
  SceneObject::DestroyImmediate(trans_->gameObject());
  EXPECT_EQ(DelayScheduler::FallbackHost(), nullptr);
}

TEST_F(TransControllerTest, TheFlashFadesInAndOutOnUnscaledTime) {
  // Scaled time now stands still, so a fade that used it would never reach either callback. The
  // fixture's TearDown puts the scale back to 1.
  Time::SetTimeScale(0);
  auto* flash = dynamic_cast<FlashTransition*>(trans_->OnTransition(TransEffectType::Flash));
  ASSERT_NE(flash, nullptr);
  Image* image = flash->targetImage.get();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color(), Color(0, 0, 0, 0));
  double entered = -1, exited = -1;
  const double start = Time::unscaledTime();
  // The callbacks are attached after OnTransition returns, which works because the fade needs
  // later frames to finish. Entering does not lead to leaving by itself: this callback calls
  // OnExit, so the exit time is two fades of 0.16 s, 0.32 s in all.
  flash->OnEnterCallback = [&](TransitionBase* e) {
    entered = Time::unscaledTime() - start;
    e->OnExit();
  };
  flash->OnExitCallback = [&](TransitionBase*) { exited = Time::unscaledTime() - start; };
  // Stops at 0.2 s, after the fade in and before the fade out is over.
  Seconds(0.2);
  EXPECT_NEAR(entered, 0.16, 0.011);
  EXPECT_TRUE(flash->gameObject()->activeSelf()) << "the flash does not hide or destroy itself";
  Seconds(0.2);
  // Two fades in a row can each end a frame late, hence the wider tolerance of about three frames.
  EXPECT_NEAR(exited, 0.32, 0.016);
  EXPECT_FLOAT_EQ(image->alpha(), 0);
}

TEST_F(TransControllerTest, AnEffectDestroyedMidwayCallsNeitherCallback) {
  TransitionBase* effect = trans_->OnTransition(TransEffectType::Flash);
  ASSERT_NE(effect, nullptr);
  int calls = 0;
  effect->OnEnterCallback = [&](TransitionBase*) { ++calls; };
  effect->OnExitCallback = [&](TransitionBase*) { ++calls; };
  // Halfway through the 0.16 s fade in, so neither callback is due yet; the 0.5 s after the
  // destruction would cover both fades.
  Seconds(0.08);
  effect->DestroySelf();
  Seconds(0.5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace qv::test
