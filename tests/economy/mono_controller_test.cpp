/*
 * Checks that a MonoController makes itself the shared instance and holds a component of its
 * inactive child as a template, and that destroying its root clears both while a clone lives on.
 */
#include "economy/mono_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace qv {
namespace {

TEST(MonoControllerTest, HoldsTemplatesThatCloneIntoLiveActions) {
  Engine::Reset();
  SceneObject* root = SceneObject::Create("Mono");
  auto* mono = root->AddComponent<MonoController>();
  ASSERT_EQ(MonoController::Instance(), mono);

  SceneObject* coins = SceneObject::Create("CoinFly", root);
  coins->SetActive(false);
  mono->addCreditsActionPrefab = Ref<AddCreditsAction>(coins->AddComponent<AddCreditsAction>());

  // Cloned without a parent, so destroying the root later does not take the copy along.
  SceneObject* copy = SceneObject::Instantiate(*coins, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponent<AddCreditsAction>(), mono->addCreditsActionPrefab.get());
  EXPECT_NE(copy->GetComponent<AddCreditsAction>(), nullptr);

  // Copied out first, because mono is gone after the destroy.
  Ref<AddCreditsAction> held = mono->addCreditsActionPrefab;
  SceneObject::DestroyImmediate(root);
  EXPECT_EQ(MonoController::Instance(), nullptr);
  EXPECT_FALSE(held.alive());
  EXPECT_NE(copy->GetComponent<AddCreditsAction>(), nullptr);
}

}  // namespace
}  // namespace qv
