// Scenes and templates built by registered functions; the persistent scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/async_op.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Checks scenes and templates that are built by registered functions. A load is only requested by
// LoadSceneAsync; the swap happens at the end of a later Step, which tears down the old scene
// before it builds the new one, while persistent objects stay. Probes record hooks in g_events and
// the children visible at Awake, and failures show up as lines in g_log. The fixture registers
// Home and Game before each test, so tests can load them by name at once.
std::vector<std::string> g_events;
std::vector<std::string> g_log;

struct Probe : Component {
  // Filled once, in Awake, so it shows how much of the tree existed at that moment.
  std::vector<std::string> children_at_awake;
  void Awake() override {
    g_events.push_back(name() + ":Awake");
    for (SceneObject* c : object().Children()) children_at_awake.push_back(c->name());
  }
  void Start() override { g_events.push_back(name() + ":Start"); }
  void OnDisable() override { g_events.push_back(name() + ":OnDisable"); }
  void OnDestroy() override { g_events.push_back(name() + ":OnDestroy"); }
};

class KernelScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    g_events.clear();
    g_log.clear();
    Log::SetSink([](LogLevel, const std::string& line) { g_log.push_back(line); });
    SceneManager::RegisterScene("Home", [] {
      SceneObject* root = SceneObject::Create("HomeRoot");
      root->AddComponent<Probe>();
      // Created after the Probe was added, so finding it in children_at_awake proves that Awake
      // was delayed to the end of the builder.
      SceneObject::Create("HomeButton", root);
    });
    SceneManager::RegisterScene("Game",
                                [] { SceneObject::Create("GameRoot")->AddComponent<Probe>(); });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Engine::Reset();
  }
  static void Step() { Engine::Get().Step(0.02f); }
  static std::vector<std::string> RootNames(Scene& scene) {
    std::vector<std::string> out;
    for (SceneObject* o : scene.GetRootObjects()) out.push_back(o->name());
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(KernelScenesTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  AsyncOp first = SceneManager::LoadSceneAsync("Home");
  EXPECT_FALSE(first.isDone());
  Step();
  ASSERT_TRUE(first.isDone());
  EXPECT_FALSE(first.failed());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
  EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (Names{"HomeRoot"}));
  EXPECT_EQ(SceneObject::Find("HomeRoot")->GetComponent<Probe>()->children_at_awake,
            (Names{"HomeButton"}))
      << "builders run in a build scope: Awake sees the finished tree";

  SceneObject* master = SceneObject::Create("GameMaster");
  master->AddComponent<Probe>();
  SceneManager::DontDestroyOnLoad(master);
  // A handle is needed here, since a raw pointer could not be checked after the scene is unloaded.
  Ref<SceneObject> old_root(SceneObject::Find("HomeRoot"));
  g_events.clear();

  AsyncOp second = SceneManager::LoadSceneAsync("Game");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home") << "nothing changes before the frame ends";
  Step();
  EXPECT_TRUE(second.isDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
  EXPECT_FALSE(old_root.alive());
  // HomeRoot was built at the end of the previous frame, so its Start runs only now, next to
  // GameMaster's. GameRoot wakes at this frame's end and starts in the next one. GameMaster gets
  // no OnDisable, which shows that it survived the swap.
  EXPECT_EQ(g_events, (Names{"HomeRoot:Start", "GameMaster:Start", "HomeRoot:OnDisable",
                             "HomeRoot:OnDestroy", "GameRoot:Awake"}));
  EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (Names{"GameRoot"}));
  EXPECT_EQ(RootNames(SceneManager::PersistentScene()), (Names{"GameMaster"}));
  EXPECT_EQ(SceneObject::Find("GameMaster"), master) << "Find looks in the persistent scene too";
  EXPECT_EQ(master->scene(), &SceneManager::PersistentScene());
  g_events.clear();
  Step();
  EXPECT_EQ(g_events, (Names{"GameRoot:Start"}));
}

TEST_F(KernelScenesTest, UnknownSceneFailsAndChangesNothing) {
  SceneObject::Create("keep");
  AsyncOp op = SceneManager::LoadSceneAsync("Nowhere");
  // An unknown name fails within the call, without waiting for a frame. The operation counts as
  // done and failed, so code polling isDone does not hang.
  EXPECT_TRUE(op.isDone());
  EXPECT_TRUE(op.failed());
  Step();
  EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (Names{"keep"}));
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_NE(g_log[0].find("Nowhere"), std::string::npos);
}

TEST_F(KernelScenesTest, LoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  AsyncOp op = SceneManager::LoadSceneAsync("Game");
  op.SetAllowSceneActivation(false);
  // Two frames, to show that the load stays held and is not just one frame late.
  Step();
  Step();
  EXPECT_FALSE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  EXPECT_NE(SceneManager::ActiveSceneName(), "Game");
  op.SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 1.f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
}

TEST_F(KernelScenesTest, LoadAskedForByASceneBuilderWaitsForTheNextFrame) {
  SceneManager::RegisterScene("Splash", [] {
    SceneObject::Create("SplashRoot")->AddComponent<Probe>();
    // Asked for while the Splash load is being carried out. It must not be served in the same
    // frame end, or Splash would be replaced before it could run.
    SceneManager::LoadSceneAsync("Game");
  });
  SceneManager::LoadSceneAsync("Splash");
  Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
  Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
  // Splash lives for one full frame: its Start runs in the second Step, before that frame's end
  // swaps in Game.
  EXPECT_EQ(g_events, (Names{"SplashRoot:Awake", "SplashRoot:Start", "SplashRoot:OnDisable",
                             "SplashRoot:OnDestroy", "GameRoot:Awake"}));
}

// Takes the scene name by value, because the coroutine goes on after the caller's temporary string
// is gone. The out vector is not copied and has to outlive the task.
Task LoadThenNote(std::string scene, std::vector<std::string>* out) {
  co_await SceneManager::LoadSceneAsync(scene);
  out->push_back("loaded " + SceneManager::ActiveSceneName());
}

TEST_F(KernelScenesTest, PersistentTaskAwaitsTheLoad) {
  SceneObject* master = SceneObject::Create("Loader");
  SceneManager::DontDestroyOnLoad(master);
  Probe* host = master->AddComponent<Probe>();
  std::vector<std::string> out;
  host->StartTask(LoadThenNote("Game", &out));
  Step();  // the load happens at this frame's end
  EXPECT_TRUE(out.empty());
  // The task goes on in the frame after the load completes, so it already sees Game as the active
  // scene.
  Step();
  EXPECT_EQ(out, (Names{"loaded Game"}));
}

TEST_F(KernelScenesTest, TasksOfUnloadedObjectsStop) {
  SceneManager::LoadSceneAsync("Home");
  Step();
  Probe* home = SceneObject::Find("HomeRoot")->GetComponent<Probe>();
  std::vector<std::string> out;
  // The host is part of the scene that this task replaces, so the task is stopped before its
  // co_await can return.
  TaskHandle h = home->StartTask(LoadThenNote("Game", &out));
  Step();
  // The frame in which the task would have gone on, had its host survived.
  Step();
  // The handle can still be asked after both the task and its host are gone.
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(out.empty()) << "its host went with the old scene";
}

TEST_F(KernelScenesTest, DontDestroyOnLoadRefusesChildObjects) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  // Only root objects can be made persistent. The refusal leaves the child in its scene and logs
  // one line.
  SceneManager::DontDestroyOnLoad(child);
  EXPECT_EQ(child->scene(), &SceneManager::GetActiveScene());
  EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(KernelScenesTest, TemplatesBuildFreshCopiesUnderTheGivenParent) {
  int builds = 0;
  SceneManager::RegisterTemplate("Dialogs/QuitDialog", [&builds](SceneObject* parent) {
    // Counts the runs: the builder is called for each instance, so two instances share no objects.
    ++builds;
    SceneObject* root = SceneObject::Create("QuitDialog", parent);
    root->AddComponent<Probe>();
    SceneObject::Create("Title", root);
    SceneObject::Create("Close", root);
    return root;
  });
  EXPECT_TRUE(SceneManager::HasTemplate("Dialogs/QuitDialog"));
  SceneObject* canvas = SceneObject::Create("Canvas");
  SceneObject* a = SceneManager::InstantiateTemplate("Dialogs/QuitDialog", canvas);
  // Without a parent argument the new object becomes a root.
  SceneObject* b = SceneManager::InstantiateTemplate("Dialogs/QuitDialog");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(a->parent(), canvas);
  EXPECT_EQ(b->parent(), nullptr);
  // The Probe was added before Title and Close, so templates delay Awake in the same way as scene
  // builders.
  EXPECT_EQ(a->GetComponent<Probe>()->children_at_awake, (Names{"Title", "Close"}));
  // An unknown template gives null and one log line, so callers must check the result.
  EXPECT_EQ(SceneManager::InstantiateTemplate("Dialogs/Missing"), nullptr);
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_NE(g_log[0].find("Dialogs/Missing"), std::string::npos);
}

}  // namespace
}  // namespace qv
