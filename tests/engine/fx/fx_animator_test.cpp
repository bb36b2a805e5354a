// Animator stand-in: states by name, triggers, events at their times, enable/disable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

std::vector<std::string> g_log;

// Receives the animation events of the hammer; logs "name@frame".
struct HammerEvents : Component {
  void OnBeat() { Note("OnBeat"); }
  void OnComplete() { Note("OnComplete"); }
  void OnTick() { Note("OnTick"); }
  void OnValue(int v) { Note("OnValue " + std::to_string(v)); }
  // An event that moves the animator on by itself.
  void JumpToIdle() {
    Note("JumpToIdle");
    GetComponent<Animator>()->Play("Idle");
  }
  void Note(const std::string& what) {
    g_log.push_back(what + "@" + std::to_string(Time::frameCount()));
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    g_log.clear();
    RegisterMessage("OnBeat", &HammerEvents::OnBeat);
    RegisterMessage("OnComplete", &HammerEvents::OnComplete);
    RegisterMessage("OnTick", &HammerEvents::OnTick);
    RegisterMessage("OnValue", &HammerEvents::OnValue);
    RegisterMessage("JumpToIdle", &HammerEvents::JumpToIdle);
    object_ = SceneObject::Create("Hammer");
    object_->AddComponent<HammerEvents>();
    anim_ = object_->AddComponent<Animator>();
    // "Reset" is the resting state; "Beat" swings, reports the hit and the end, then rests.
    // Times are binary fractions so that frame sums are exact.
    anim_->AddState("Reset", 0.25f);
    anim_->AddState("Beat", 0.5f).Next("Reset").Event(0.5f, "OnComplete").Event(0.25f, "OnBeat");
    anim_->AddState("Idle", 0.5f).Loop().Event(0.125f, "OnTick");
    anim_->AddTransition("Reset", "Beat", "Beat");
  }
  void TearDown() override { Engine::Reset(); }

  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(dt);
  }

  SceneObject* object_ = nullptr;
  Animator* anim_ = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysStateFiresEventsAtTheirTimesThenGoesToNext) {
  EXPECT_EQ(anim_->currentState(), "Reset");
  anim_->SetTrigger("Beat");
  Frames(1);  // frame 1: the trigger is taken, Beat runs 0..0.125
  EXPECT_EQ(anim_->currentState(), "Beat");
  EXPECT_FALSE(anim_->IsTriggerSet("Beat"));
  EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.25f);
  Frames(3);  // 0.25: the hit; 0.5: the end, then Reset
  EXPECT_EQ(g_log, (std::vector<std::string>{"OnBeat@2", "OnComplete@4"}));
  EXPECT_EQ(anim_->currentState(), "Reset");
  EXPECT_FLOAT_EQ(anim_->stateTime(), 0);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionTakesIt) {
  anim_->Play("Idle");  // no transition on "Beat" from Idle
  anim_->SetTrigger("Beat");
  Frames(2);
  EXPECT_EQ(anim_->currentState(), "Idle");
  EXPECT_TRUE(anim_->IsTriggerSet("Beat"));
  anim_->Play("Reset");
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Beat");
  // Any-state transitions are taken from wherever the animator is.
  anim_->AddTransition(Animator::kAnyState, "Rest", "Idle");
  anim_->SetTrigger("Rest");
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Idle");
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventEveryLoopEvenInOneLongFrame) {
  struct Case {
    std::vector<float> frames;
    int ticks;
  };
  const Case cases[] = {
      {{0.0625f, 0.0625f}, 1},  // reaching the tick at 0.125 exactly
      {{0.375f}, 1},            // 0.125 only
      {{2.0f}, 4},              // 0.125, 0.625, 1.125, 1.625 in one frame
      {{0.25f, 0.25f, 0.25f, 0.25f}, 2},
      {{0.5f, 0.125f}, 2},  // the loop end, then the tick of the second loop
  };
  for (const Case& c : cases) {
    g_log.clear();
    anim_->Play("Idle");
    for (float dt : c.frames) anim_->Advance(dt);
    EXPECT_EQ(static_cast<int>(g_log.size()), c.ticks) << "frames of " << c.frames[0];
  }
}

TEST_F(AnimatorTest, EventsAtTheStartFireOnTheFirstFrameAndArgumentsArrive) {
  AnimatorState count("Count", 1);
  count.events = {{0.5f, "OnValue", 9}, {0, "OnValue", 7}};  // sorted by time when added
  anim_->AddState(count);
  anim_->Play("Count");
  anim_->Advance(0.1f);
  anim_->Advance(0.5f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"OnValue 7@0", "OnValue 9@0"}));
}

TEST_F(AnimatorTest, EventThatChangesStateStopsTheRestOfTheOldState) {
  anim_->AddState("Flip", 1).Event(0.2f, "JumpToIdle").Event(0.6f, "OnComplete");
  anim_->Play("Flip");
  anim_->Advance(1.0f);  // one frame over both events: the first moves to Idle
  EXPECT_EQ(g_log, (std::vector<std::string>{"JumpToIdle@0"}));
  EXPECT_EQ(anim_->currentState(), "Idle");
  EXPECT_FLOAT_EQ(anim_->stateTime(), 0);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndNonLoopingStateKeepsCounting) {
  anim_->AddState("Hold", 0.5f);
  anim_->Play("Hold");
  anim_->SetSpeed(2);
  anim_->Advance(0.5f);
  EXPECT_EQ(anim_->currentState(), "Hold");
  EXPECT_NEAR(anim_->normalizedTime(), 2.f, 1e-5f);  // ended; stays on its last frame
  anim_->Play("Hold", 0.5f);
  EXPECT_NEAR(anim_->stateTime(), 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, SampleShowsTheStateTime) {
  float shown = -1;
  anim_->AddState("Grow", 1).Sample([&](Animator& a, float t) {
    EXPECT_EQ(&a, anim_);
    shown = t;
  });
  anim_->Play("Grow");
  EXPECT_FLOAT_EQ(shown, 0);
  anim_->Advance(0.25f);
  EXPECT_FLOAT_EQ(shown, 0.25f);
  anim_->Advance(5);
  EXPECT_FLOAT_EQ(shown, 1);  // clamped at the end
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndRestartsItsDefaultWhenEnabledAgain) {
  anim_->SetTrigger("Beat");
  Frames(1);
  anim_->SetEnabled(false);
  Frames(5);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(anim_->currentState(), "Beat");
  anim_->SetEnabled(true);
  EXPECT_EQ(anim_->currentState(), "Reset");

  anim_->SetKeepStateOnDisable(true);
  anim_->Play("Idle");
  object_->SetActive(false);
  object_->SetActive(true);
  EXPECT_EQ(anim_->currentState(), "Idle");
}

TEST_F(AnimatorTest, UnknownStateIsIgnored) {
  anim_->Play("Idle");
  anim_->Play("NoSuchState");
  EXPECT_EQ(anim_->currentState(), "Idle");
  anim_->AddTransition("Idle", "Go", "Missing");
  anim_->SetTrigger("Go");
  anim_->Advance(0.1f);
  EXPECT_EQ(anim_->currentState(), "Idle");
}

TEST_F(AnimatorTest, DestroyedByItsOwnEventStopsCleanly) {
  struct Killer : Component {
    void Die() { SceneObject::DestroyImmediate(gameObject()); }
  };
  RegisterMessage("Die", &Killer::Die);
  object_->AddComponent<Killer>();
  anim_->AddState("Doom", 1).Event(0.1f, "Die").Event(0.2f, "OnBeat");
  anim_->Play("Doom");
  anim_->Advance(1.0f);  // both events in one step; the first destroys the animator
  EXPECT_TRUE(g_log.empty());
}

}  // namespace
}  // namespace qv
