// The scenes controller: loading, re-entering, curtains, dropped requests, the registration time
// limit and the counted loading panel.
#include <memory>
#include <string>
#include <vector>

#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "engine/scene/scene.h"
#include "levels/home_controller_new.h"
#include "levels/main_new_scene.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/transitions/blind_transition.h"
#include "ui/transitions/cloud_transition.h"
#include "ui/transitions/loading_panel.h"

namespace qv::test {
namespace {

// Each test begins in "A", with its controller registered and the log empty, so the entries it
// reads come from the load under test and not from getting there.
class SceneLoadingTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterProbeScene("A");
    RegisterProbeScene("B");
    scenes_ = MakeScenesController();
    StartIn("A");
    // Drops what "A" noted while it was started, such as its Initialize, which would spoil the
    // exact log comparisons and the counts.
    g_scene_log.clear();
  }

  // Turns true when the load ends, which can be before the curtain has gone. Tests that look at
  // the curtain afterwards step more frames.
  bool Idle() const { return !scenes_->IsSceneLoading(); }

  ScenesController* scenes_ = nullptr;
};

TEST_F(SceneLoadingTest, LoadingAnotherSceneDrivesTheNewControllerInOrder) {
  // A Ref does not keep its object alive, so it can tell whether the old controller was destroyed.
  Ref<ProbeController> old(CurrentProbe());
  auto context = std::make_shared<SceneContext>("B");
  // Holding DoAsyncAction open for three frames shows that DidLoad waits for its end and not just
  // for its start.
  ProbeController::asyncFrames = 3;
  // After the context come three flags: use a curtain, reload even if the scene is already active,
  // and show the curtain's tool description. The kind matters only when there is a curtain.
  scenes_->LoadScene(context, false, false, false, TransitionKind::Cloud);
  // No frame has run yet: the loading state is set within LoadScene itself, which is what lets a
  // second request be refused straight away.
  EXPECT_TRUE(scenes_->IsSceneLoading());
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));

  EXPECT_EQ(g_scene_log, (std::vector<std::string>{"A:Dispose", "A:Deinitialize", "B:Initialize",
                                                   "B:SetContext", "B:WillLoad", "B:DoAsyncAction",
                                                   "B:DoAsyncActionEnd", "B:DidLoad"}));
  EXPECT_FALSE(old.alive());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  ASSERT_NE(CurrentProbe(), nullptr);
  EXPECT_EQ(CurrentProbe()->received, context);
  EXPECT_EQ(scenes_->GetSceneController(), CurrentProbe());
}

TEST_F(SceneLoadingTest, ReenteringTheActiveSceneRunsTheEntryStepsAgainAndClearsDialogs) {
  Ref<ProbeController> probe(CurrentProbe());
  DialogManager::ShowDialog("QuitDialog");
  ASSERT_TRUE(DialogManager::IsHasDialogShowing());
  // Both start at the opposite of the expected value, so a callback that never runs fails the
  // test.
  bool dialog_at_will_load = false, dialog_at_did_load = true;
  ProbeController::onWillLoad = [&](ProbeController&) {
    dialog_at_will_load = DialogManager::IsHasDialogShowing();
  };
  ProbeController::onDidLoad = [&](ProbeController&) {
    dialog_at_did_load = DialogManager::IsHasDialogShowing();
    // The open dialogs are cleared between WillLoad and DidLoad. Clearing them after DidLoad would
    // also remove this one.
    DialogManager::ShowDialog("QuitDialog");  // opened by the entry itself: it stays
  };
  ProbeController::asyncFrames = 2;

  scenes_->LoadScene(std::make_shared<SceneContext>("A"), false, false, false,
                     TransitionKind::Cloud);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));

  EXPECT_TRUE(probe.alive()) << "re-entering must not load the scene again";
  // Dispose, Deinitialize and Initialize are absent because the controller is reused; only the
  // entry steps run.
  EXPECT_EQ(g_scene_log, (std::vector<std::string>{"A:SetContext", "A:WillLoad", "A:DoAsyncAction",
                                                   "A:DoAsyncActionEnd", "A:DidLoad"}));
  EXPECT_TRUE(dialog_at_will_load);
  EXPECT_FALSE(dialog_at_did_load);
  EXPECT_TRUE(DialogManager::IsDialogShowing("QuitDialog"));
}

TEST_F(SceneLoadingTest, ForceReloadBuildsANewController) {
  Ref<ProbeController> old(CurrentProbe());
  // The second flag is what separates this from re-entry. Old and new scene share a name, so the
  // Ref and the single Dispose and Initialize tell them apart.
  scenes_->LoadScene(std::make_shared<SceneContext>("A"), false, true, false,
                     TransitionKind::Cloud);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  ASSERT_NE(CurrentProbe(), nullptr);
  EXPECT_FALSE(old.alive());
  EXPECT_EQ(Logged("A:Dispose"), 1);
  EXPECT_EQ(Logged("A:Initialize"), 1);
  EXPECT_EQ(Logged("A:DidLoad"), 1);
}

TEST_F(SceneLoadingTest, ARequestDuringALoadIsDropped) {
  scenes_->LoadScene(std::make_shared<SceneContext>("B"), true, false, false,
                     TransitionKind::Cloud);
  // 0.05 s in, the curtain is still closing, so the second request arrives well before "B" has
  // been loaded.
  Frames(5);
  // It asks for a forced reload and a different curtain, and is still dropped: neither gives it
  // priority over the running load.
  scenes_->LoadScene(std::make_shared<SceneContext>("A"), true, true, false, TransitionKind::Blind);
  EXPECT_EQ(scenes_->gameObject()->childCount(), 1) << "no second curtain";
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  Frames(120);  // let the curtain finish
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  EXPECT_EQ(Logged("B:DidLoad"), 1);
  EXPECT_EQ(Logged("A:Initialize"), 0);
}

TEST_F(SceneLoadingTest, ACurtainCoversTheLoadAndOpensAfterTheEntry) {
  Ref<ProbeController> old(CurrentProbe());
  double entered = -1, did_load = -1;
  ProbeController::onWillLoad = [&](ProbeController&) { entered = Time::time(); };
  ProbeController::onDidLoad = [&](ProbeController&) { did_load = Time::time(); };
  scenes_->LoadScene(std::make_shared<SceneContext>("B"), true, false, true, TransitionKind::Cloud);
  // Taken right after the request: the scenes controller gives up its pointer when the load ends,
  // while the curtain object lives on until it has finished opening.
  Ref<Transition> curtain(scenes_->CurrentTransition());
  ASSERT_TRUE(curtain.alive());
  EXPECT_NE(dynamic_cast<CloudTransition*>(curtain.get()), nullptr);
  EXPECT_EQ(curtain->gameObject()->parent(), scenes_->gameObject());
  EXPECT_TRUE(static_cast<CloudTransition*>(curtain.get())->showToolDesc);

  // Covering takes about 0.6 s. At 0.55 s the old scene has to be untouched, and at 0.65 s it has
  // to be disposed.
  Seconds(0.55);
  EXPECT_TRUE(old.alive()) << "the old scene stays until the screen is covered";
  EXPECT_EQ(Logged("A:Dispose"), 0);
  Seconds(0.1);
  EXPECT_EQ(Logged("A:Dispose"), 1);

  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  // 0.1 s after the entry's preparation the curtain opens and calls back 0.17 s into it.
  EXPECT_NEAR(did_load - entered, 0.27, 0.02);
  EXPECT_EQ(Logged("B:DidLoad"), 1);
  EXPECT_TRUE(curtain.alive()) << "still drifting apart";
  EXPECT_EQ(scenes_->CurrentTransition(), nullptr);
  Seconds(0.8);
  EXPECT_FALSE(curtain.alive());
}

// The load waits for the curtain to report that the screen is covered. A destroyed curtain can no
// longer report, so the load has to notice that it is gone and carry on.
TEST_F(SceneLoadingTest, ACurtainDestroyedBeforeCoveringDoesNotStrandTheLoad) {
  scenes_->LoadScene(std::make_shared<SceneContext>("B"), true, false, false,
                     TransitionKind::Cloud);
  Seconds(0.3);
  SceneObject::Destroy(scenes_->CurrentTransition()->gameObject());
  // The 5 s limit is shorter than the 10 s registration limit, so the test cannot pass by way of
  // that timeout.
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 5));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  EXPECT_EQ(Logged("B:DidLoad"), 1);
}

TEST_F(SceneLoadingTest, TheBlindKindUsesTheGambleCurtain) {
  scenes_->LoadScene(std::make_shared<SceneContext>("B"), true, false, false,
                     TransitionKind::Blind);
  // The cast also gives null when there is no curtain at all, so one check covers both presence
  // and kind.
  EXPECT_NE(dynamic_cast<BlindTransition*>(scenes_->CurrentTransition()), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  EXPECT_EQ(Logged("B:DidLoad"), 1);
}

TEST_F(SceneLoadingTest, AControllerThatNeverRegistersEndsTheLoadAfterTenSeconds) {
  RegisterProbeScene("Empty", false);
  scenes_->LoadScene(std::make_shared<SceneContext>("Empty"), true, false, false,
                     TransitionKind::Cloud);
  // Covering takes about 0.6 s before the scene loads, so a 10 s wait that begins after it would
  // end near 10.6 s. The checks at 9.5 s and 11 s leave room for that.
  Seconds(9.5);
  EXPECT_TRUE(scenes_->IsSceneLoading());
  Seconds(1.5);
  EXPECT_FALSE(scenes_->IsSceneLoading());
  EXPECT_TRUE(LogHas("within 10 s"));
  Seconds(1.5);
  EXPECT_EQ(scenes_->gameObject()->childCount(), 0) << "the curtain went away too";

  // Navigation works again.
  scenes_->LoadScene(std::make_shared<SceneContext>("B"), false, false, false,
                     TransitionKind::Cloud);
  // Shows that the timeout leaves no loading state behind, which would make this request be
  // dropped.
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  EXPECT_EQ(Logged("B:DidLoad"), 1);
}

TEST_F(SceneLoadingTest, AnUnknownSceneEndsTheLoadAtOnce) {
  scenes_->LoadScene(std::make_shared<SceneContext>("Nowhere"), false, false, false,
                     TransitionKind::Cloud);
  // An unknown name is not left to the 10 s registration limit: three frames are enough. No home
  // scene is registered in this test, so the game stays in "A".
  Frames(3);
  EXPECT_FALSE(scenes_->IsSceneLoading());
  EXPECT_TRUE(LogHas("Nowhere"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
}

TEST_F(SceneLoadingTest, AnUnknownSceneGoesHomeWhenTheGameHasAHome) {
  // Registering the home scene is the one difference in set-up from the test before, and it turns
  // giving up into going home.
  MainNewScene::Register();
  scenes_->LoadScene(std::make_shared<SceneContext>("Nowhere"), false, false, false,
                     TransitionKind::Cloud);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  EXPECT_TRUE(LogHas("Nowhere"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Main_New");
  EXPECT_NE(dynamic_cast<HomeControllerNew*>(scenes_->GetSceneController()), nullptr);
}

TEST_F(SceneLoadingTest, TheHomeControllerReceivesTheHomeContext) {
  MainNewScene::Register();
  // The arguments are the curtain flag, the return to the minigame list and the origin that ends
  // up in the context's from.
  SceneNavigator::GotoHomeScene(false, false, "splash");
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  auto* home = dynamic_cast<HomeControllerNew*>(scenes_->GetSceneController());
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->selfContext, nullptr);
  EXPECT_EQ(home->selfContext->from, "splash");

  // Entering again (the same scene) hands over the new context the same way.
  SceneNavigator::GotoHomeScene(false, true, "boggle");
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  // The same pointer means the scene was entered again and not rebuilt, so the new origin can only
  // have come through a second SetContext.
  EXPECT_EQ(scenes_->GetSceneController(), home);
  ASSERT_NE(home->selfContext, nullptr);
  EXPECT_EQ(home->selfContext->from, "boggle");
  EXPECT_TRUE(home->selfContext->isBackMinigameList);
}

TEST_F(SceneLoadingTest, LeafTransitionRunsTheStepCoveredAndUncoversLater) {
  int ran = 0;
  scenes_->LeafTransition([&] { ++ran; });
  // This is a curtain without a scene change, so it must not count as a load, which would make
  // navigation requests be dropped meanwhile.
  EXPECT_FALSE(scenes_->IsSceneLoading());
  // From the start, the step runs between 0.59 and 0.62 s, the curtain is still held at 0.72 s, it
  // is opening by 0.84 s, and it has gone by 1.84 s.
  Seconds(0.59);
  EXPECT_EQ(ran, 0);
  Seconds(0.03);
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(scenes_->gameObject()->childCount(), 1);
  auto* curtain = scenes_->gameObject()->GetChild(0)->GetComponent<CloudTransition>();
  ASSERT_NE(curtain, nullptr);
  Seconds(0.1);
  EXPECT_FALSE(curtain->tweener.IsActive()) << "still held covered";
  Seconds(0.12);
  EXPECT_TRUE(curtain->tweener.IsActive()) << "opening";
  Seconds(1.0);
  EXPECT_EQ(scenes_->gameObject()->childCount(), 0);
}

TEST_F(SceneLoadingTest, TheLoadingPanelIsCountedAndResetBySceneChanges) {
  scenes_->ShowLoadingPanel(false);
  scenes_->ShowLoadingPanel(true);
  // Two shows and one hide leave a count of 1, so the panel stays; the next hide brings it to 0.
  scenes_->HideLoadingPanel();
  EXPECT_TRUE(scenes_->IsLoading());
  scenes_->HideLoadingPanel();
  EXPECT_FALSE(scenes_->IsLoading());

  scenes_->ShowLoadingPanel(false);
  scenes_->LoadScene(std::make_shared<SceneContext>("B"), false, false, false,
                     TransitionKind::Cloud);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }));
  EXPECT_EQ(scenes_->LoadingPanelCount(), 0);
  // The scene change has already set the count to 0. If this hide took it to -1, the next show
  // would only reach 0 and the panel would stay hidden.
  scenes_->HideLoadingPanel();  // a hide still owed from before the change
  EXPECT_FALSE(scenes_->IsLoading());
  scenes_->ShowLoadingPanel(false);
  EXPECT_TRUE(scenes_->IsLoading());
}

}  // namespace
}  // namespace qv::test
