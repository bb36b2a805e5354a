/*
 * Checks the component that owns a spring, advances it on the engine's fixed steps and passes its
 * notifications to assignable actions. The tests set a target, step the engine and count the calls
 * that arrive. They also check that destroying the object ends the calls and that a cloned object
 * gets a separate spring. The engine is global, so it is reset before and after each test.
 */
#include "ui/fx/spring_action.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

class SpringActionTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
};

TEST_F(SpringActionTest, DefaultsAndConfig) {
  auto* obj = SceneObject::Create("Settings");
  auto* action = obj->AddComponent<SpringAction>();
  EXPECT_NEAR(action->spring().GetSpringConfig().tension, 237.44f, 1e-3f);
  EXPECT_NEAR(action->spring().GetSpringConfig().friction, 10.f, 1e-4f);
  // The arguments are converted before they reach the spring, so 40 becomes 230.2 there, while
  // tension() still returns the 40 passed in.
  action->SetSpringConfig(40, 7);
  EXPECT_NEAR(action->spring().GetSpringConfig().tension, 230.2f, 1e-3f);
  EXPECT_EQ(action->tension(), 40.f);
}

TEST_F(SpringActionTest, AdvancesOnFixedStepsAndForwardsNotifications) {
  Time::SetFixedDeltaTime(0.02f);
  auto* obj = SceneObject::Create("Settings");
  auto* action = obj->AddComponent<SpringAction>();
  int activated = 0, updates = 0, rested = 0, end_changes = 0;
  action->OnActivate = [&](Spring&) { ++activated; };
  action->OnUpdate = [&](Spring&) { ++updates; };
  action->OnAtRest = [&](Spring&) { ++rested; };
  action->OnEndStateChange = [&](Spring&) { ++end_changes; };

  action->SetCurrentAndEndValue(0, 1, false);
  // Setting the values reports one end change and one update at once, before any step.
  EXPECT_EQ(end_changes, 1);
  EXPECT_EQ(updates, 1);
  // The limit of 200 steps, 4 seconds at 0.02 each, keeps a spring that does not settle from
  // hanging the test.
  for (int i = 0; i < 200 && rested == 0; ++i) Engine::Get().Step(0.02f);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(rested, 1);
  EXPECT_GT(updates, 2);
  EXPECT_EQ(action->spring().GetCurrentValue(), 1.f);

  // Destroyed: the actions are cleared and nothing is called any more.
  int after = updates;
  SceneObject::DestroyImmediate(obj);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(updates, after);
}

TEST_F(SpringActionTest, CloneGetsItsOwnSpring) {
  auto* obj = SceneObject::Create("Settings");
  auto* action = obj->AddComponent<SpringAction>();
  action->SetSpringConfig(50, 5);
  int original_updates = 0;
  action->OnUpdate = [&](Spring&) { ++original_updates; };
  auto* copy_obj = SceneObject::Instantiate(*obj);
  auto* copy = copy_obj->GetComponent<SpringAction>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, action);
  EXPECT_EQ(copy->tension(), 50.f);
  int copy_updates = 0;
  // Assigned only on the copy, so a spring shared with the original would show up in
  // original_updates.
  copy->OnUpdate = [&](Spring&) { ++copy_updates; };
  copy->SetCurrentAndEndValue(0, 1, false);
  EXPECT_EQ(copy_updates, 1);
  EXPECT_EQ(original_updates, 0);  // the copy's spring does not report to the original
}

}  // namespace
}  // namespace qv
