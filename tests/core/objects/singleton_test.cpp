// The two single-instance bases: the scene-placed one (last created wins) and the on-demand one.
#include "core/objects/singleton.h"

#include <gtest/gtest.h>

#include "core/objects/mono_singleton.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace qv {
namespace {

// Nothing but the base is needed: creating the component in a scene is what registers it, and
// Instance never creates one.
struct SoundBoard : MonoSingleton<SoundBoard> {};

// Exposes the on-demand base in two ways: Get prepares first and so may create the object, while
// Registered only looks.
struct Registry : Singleton<Registry> {
  static Registry* Get() {
    Prepare();
    return _instance.get();
  }
  // A stray copy made outside Prepare.
  static Registry* Registered() { return _instance.get(); }
};

// Reaches for its own instance while it wakes.
struct SelfAware : Singleton<SelfAware> {
  // Static, so it carries over between tests and has to be zeroed by the test that reads it.
  static inline int awakes = 0;
  void Awake() override {
    ++awakes;
    Prepare();
  }
  static SelfAware* Get() {
    Prepare();
    return _instance.get();
  }
};

// Looks at root objects of both the active and the persistent scene, because a prepared singleton
// lives in the latter and a stray object in the former.
int ObjectsNamed(const char* name) {
  int n = 0;
  for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
    for (SceneObject* o : scene->GetRootObjects()) n += o->name() == name;
  }
  return n;
}

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
};

TEST_F(SingletonTest, SceneInstanceIsTheLastCreatedAndDiesWithIt) {
  EXPECT_EQ(SoundBoard::Instance(), nullptr);
  auto* first = SceneObject::Create("a")->AddComponent<SoundBoard>();
  EXPECT_EQ(SoundBoard::Instance(), first);
  auto* second = SceneObject::Create("b")->AddComponent<SoundBoard>();
  EXPECT_EQ(SoundBoard::Instance(), second);
  SceneObject::DestroyImmediate(second->gameObject());
  // The first one is alive, but the instance was the second one.
  EXPECT_EQ(SoundBoard::Instance(), nullptr);
}

// A component on an inactive object does not wake when added, so registration waits for
// SetActive(true).
TEST_F(SingletonTest, SceneInstanceOnAnInactiveObjectRegistersWhenItWakes) {
  SceneObject* o = SceneObject::Create("inactive");
  o->SetActive(false);
  auto* board = o->AddComponent<SoundBoard>();
  EXPECT_EQ(SoundBoard::Instance(), nullptr);
  o->SetActive(true);
  EXPECT_EQ(SoundBoard::Instance(), board);
}

TEST_F(SingletonTest, PrepareTwiceMakesOneObjectKeptAcrossSceneLoads) {
  Registry* first = Registry::Get();
  Registry* again = Registry::Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_EQ(ObjectsNamed("Registry"), 1);
  EXPECT_TRUE(first->gameObject()->scene()->persistent());

  SceneManager::RegisterScene("Main_New", [] {});
  SceneManager::LoadSceneAsync("Main_New");
  // The load is asynchronous, so a step has to run before the check means anything.
  Engine::Get().Step(0.02f);
  EXPECT_EQ(Registry::Get(), first);
}

TEST_F(SingletonTest, AfterTheObjectIsDestroyedPrepareMakesANewOne) {
  enum class Kill { kDeferred, kImmediate, kEngineReset };
  for (Kill kill : {Kill::kDeferred, Kill::kImmediate, Kill::kEngineReset}) {
    SCOPED_TRACE(static_cast<int>(kill));
    Engine::Reset();
    // Held as a Ref, which can tell that its object is gone; a raw pointer could not.
    Ref<Registry> first = Registry::Get();
    switch (kill) {
      case Kill::kDeferred:
        SceneObject::Destroy(first->gameObject());
        EXPECT_EQ(Registry::Get(), first.get());  // still there until the frame ends
        Engine::Get().Step(0.02f);
        break;
      case Kill::kImmediate:
        SceneObject::DestroyImmediate(first->gameObject());
        break;
      case Kill::kEngineReset:
        Engine::Reset();
        break;
    }
    ASSERT_FALSE(first.alive());
    Registry* second = Registry::Get();
    ASSERT_NE(second, nullptr);
    // Compares Refs, not addresses, as a new object could be given the memory of the old one.
    EXPECT_NE(Ref<Registry>(second), first);
    EXPECT_EQ(ObjectsNamed("Registry"), 1);
  }
}

TEST_F(SingletonTest, AStrayCopyGoingDoesNotClearTheInstance) {
  Registry* real = Registry::Get();
  auto* stray = SceneObject::Create("stray")->AddComponent<Registry>();
  SceneObject::DestroyImmediate(stray->gameObject());
  // Uses Registered on purpose: Get would prepare a new object and hide an instance that had been
  // cleared.
  EXPECT_EQ(Registry::Registered(), real);
  EXPECT_EQ(ObjectsNamed("Registry"), 1);
}

// Awake calls Prepare while the outer Prepare is still creating the object. The inner call must
// find that object, or each wake would start another; one awake and one root object show that it
// does.
TEST_F(SingletonTest, AnAwakeThatPreparesDoesNotMakeASecondInstance) {
  SelfAware::awakes = 0;
  SelfAware* one = SelfAware::Get();
  EXPECT_NE(one, nullptr);
  EXPECT_EQ(SelfAware::awakes, 1);
  EXPECT_EQ(ObjectsNamed("SelfAware"), 1);
}

}  // namespace
}  // namespace qv
