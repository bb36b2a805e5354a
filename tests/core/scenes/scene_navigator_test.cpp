// The scene navigator: which scene, context and curtain each operation asks for, which ones load
// the current scene anew, the club modes and the back key.
#include "core/scenes/scene_navigator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fake_platform_bridge.h"
#include "core/scene_fixture.h"
#include "game/wiring/wiring.h"
#include "ui/dialogs/dialog_contexts_battles.h"
#include "ui/kit/dialog_frame.h"
#include "ui/transitions/blind_transition.h"
#include "ui/transitions/cloud_transition.h"

namespace qv::test {
namespace {

// What a test expects to see right after a request; kNone means that the scenes controller holds
// no transition.
enum class Curtain { kNone, kCloud, kBlind };

// The scenes built here hold probes instead of the game's own controllers, so a test sees what the
// navigator asked for, in terms of scene, context and curtain, without running the game behind it.
class SceneNavigatorTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // "Start" is a neutral place to navigate from: no row of the operation table leads to it.
    for (const char* name :
         {"Start", "Main_New", "FindMode", "WhacAMole", "Pic2Word", "VantorMode", "NailIt", "Tooth",
          "Boggle", "WhacAMoleOnline", "CrossChallenge", "Constellation", "WheelGame"}) {
      RegisterProbeScene(name);
    }
    scenes_ = MakeScenesController();
  }

  // Whatever is not a blind counts as a cloud, and a later static_cast relies on that. Call it
  // right after the request, because the transition is null again once the load has ended.
  Curtain CurtainNow() const {
    Transition* t = scenes_->CurrentTransition();
    if (!t) return Curtain::kNone;
    return dynamic_cast<BlindTransition*>(t) ? Curtain::kBlind : Curtain::kCloud;
  }

  // Returns false if the load is still running after RunUntil's default 30 s of game time. A
  // curtain may still be opening when it returns true.
  bool Settle() {
    return RunUntil([&] { return !scenes_->IsSceneLoading(); });
  }

  ScenesController* scenes_ = nullptr;
};

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<SceneContext>& c) {
  // Gives null both for a missing context and for one of another class, so a single null check in
  // the callers covers the two.
  return std::dynamic_pointer_cast<T>(c);
}

TEST_F(SceneNavigatorTest, EachOperationAsksForItsSceneContextAndCurtain) {
  // These contexts are made outside the table so that a row can pass one in and later check that
  // the very same object arrived.
  auto boggle_online = std::make_shared<BoggleSceneContext>(std::make_shared<MatchPlayerList>());
  auto mole_online = std::make_shared<MoleOnlineSceneContext>(nullptr);
  auto wheel = std::make_shared<WheelGameContext>("Main_New", nullptr, nullptr);
  auto given = std::make_shared<MiniGameSceneContext>("NailIt");
  using Check = std::function<void(const std::shared_ptr<SceneContext>&)>;
  // Going home hands over a GameSceneContext with the home context inside it, so the origin and
  // the list flag are read one level down.
  auto home_from = [](std::string from, bool back_list) -> Check {
    return [from, back_list](const std::shared_ptr<SceneContext>& c) {
      auto game = As<GameSceneContext>(c);
      // ASSERT macros need a function returning void, hence the type of Check. A failure here
      // leaves only this lambda, and the loop goes on with the next steps.
      ASSERT_NE(game, nullptr);
      ASSERT_NE(game->homeNewContext, nullptr);
      EXPECT_EQ(game->homeNewContext->from, from);
      EXPECT_EQ(game->homeNewContext->isBackMinigameList, back_list);
    };
  };
  // Matches the second and third arguments of GotoMode; the fourth decides on the curtain. The
  // Find row passes true, false, true and so expects from-game, no try mode and a cloud.
  auto mode = [](bool from_game, bool try_mode) -> Check {
    return [=](const std::shared_ptr<SceneContext>& c) {
      auto m = As<MiniGameSceneContext>(c);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->IsFromGame, from_game);
      EXPECT_EQ(m->IsInTryMode, try_mode);
    };
  };
  auto is = [](std::shared_ptr<SceneContext> expected) -> Check {
    // Compares pointers, so an equal copy made by the navigator would fail.
    return [expected](const std::shared_ptr<SceneContext>& c) { EXPECT_EQ(c, expected); };
  };
  struct Case {
    const char* name;
    std::function<void()> go;
    std::string scene;
    Curtain curtain;
    // Looked at only when the curtain is a cloud, since showToolDesc is read from CloudTransition.
    bool tips;
    Check check;
  };
  const std::vector<Case> cases = {
      {"GotoHomeScene", [] { SceneNavigator::GotoHomeScene(true, false, "boggle"); }, "Main_New",
       Curtain::kCloud, false, home_from("boggle", false)},
      {"GotoHomeScene blind",
       [] { SceneNavigator::GotoHomeScene(TransitionKind::Blind, true, true, "wheel"); },
       "Main_New", Curtain::kBlind, false, home_from("wheel", true)},
      {"GotoMainScene", [] { SceneNavigator::GotoMainScene(true); }, "Main_New", Curtain::kCloud,
       true, home_from("", false)},
      {"RetryHomeScene", [] { SceneNavigator::RetryHomeScene(false); }, "Main_New", Curtain::kNone,
       false, home_from("", false)},
      {"GotoMode Find",
       [] { SceneNavigator::GotoMode(PlayMode::Find, true, false, true, false, nullptr); },
       "FindMode", Curtain::kCloud, false, mode(true, false)},
      {"GotoMode Line",
       [] { SceneNavigator::GotoMode(PlayMode::Line, false, true, false, false, nullptr); },
       "Pic2Word", Curtain::kNone, false, mode(false, true)},
      {"GotoMode Mole offline",
       [] { SceneNavigator::GotoMode(PlayMode::Mole, false, false, false, true, nullptr); },
       "WhacAMole", Curtain::kNone, false, mode(false, false)},
      {"GotoMode Boggle",
       [] { SceneNavigator::GotoMode(PlayMode::Boggle, true, true, false, false, nullptr); },
       "Boggle", Curtain::kNone, false,
       [](const std::shared_ptr<SceneContext>& c) {
         // Boggle gets its own context class, but the from-game and try-mode flags have to reach
         // it as they do for the other modes.
         auto b = As<BoggleSceneContext>(c);
         ASSERT_NE(b, nullptr);
         EXPECT_TRUE(b->IsFromGame && b->IsInTryMode);
       }},
      {"GotoBoggleScene", [] { SceneNavigator::GotoBoggleScene(false); }, "Boggle", Curtain::kNone,
       false,
       [](const std::shared_ptr<SceneContext>& c) {
         auto b = As<BoggleSceneContext>(c);
         ASSERT_NE(b, nullptr);
         // Playing alone is marked by the absence of player infos; the online row passes a context
         // built with a player list.
         EXPECT_EQ(b->playerInfos, nullptr);
       }},
      {"GotoBoggleSceneOnline", [=] { SceneNavigator::GotoBoggleSceneOnline(boggle_online); },
       "Boggle", Curtain::kCloud, false, is(boggle_online)},
      {"GotoMoleGame", [=] { SceneNavigator::GotoMoleGame(mole_online); }, "WhacAMoleOnline",
       Curtain::kCloud, false, is(mole_online)},
      {"GotoCrossChallengeScene", [] { SceneNavigator::GotoCrossChallengeScene(true); },
       "CrossChallenge", Curtain::kCloud, false,
       [](const std::shared_ptr<SceneContext>& c) {
         EXPECT_NE(As<CrossChallengeSceneContext>(c), nullptr);
       }},
      {"GotoConstellationScene", [] { SceneNavigator::GotoConstellationScene("Main_New", false); },
       "Constellation", Curtain::kNone, false,
       [](const std::shared_ptr<SceneContext>& c) {
         auto k = As<ConstellationSceneContext>(c);
         ASSERT_NE(k, nullptr);
         EXPECT_EQ(k->fromScene, "Main_New");
       }},
      {"GotoWheelGameScene",
       [=] { SceneNavigator::GotoWheelGameScene(wheel, true, TransitionKind::Blind); }, "WheelGame",
       Curtain::kBlind, false, is(wheel)},
      {"GoScene", [=] { SceneNavigator::GoScene(given, true, true); }, "NailIt", Curtain::kCloud,
       true, is(given)},
  };
  RegisterProbeScene("NailIt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting elsewhere makes each operation a real scene change. From the target scene, some of
    // them would only re-enter it.
    StartIn("Start");
    // A request made during a load is dropped, so an unfinished load from the row before would
    // make this one meaningless.
    ASSERT_FALSE(scenes_->IsSceneLoading());
    c.go();
    // Read before any frame is stepped, while the new transition is still held by the scenes
    // controller.
    const Curtain curtain = CurtainNow();
    EXPECT_EQ(curtain, c.curtain);
    if (curtain == Curtain::kCloud) {
      EXPECT_EQ(static_cast<CloudTransition*>(scenes_->CurrentTransition())->showToolDesc, c.tips);
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
    ProbeController* probe = CurrentProbe();
    ASSERT_NE(probe, nullptr);
    // The probe belongs to the newly built scene, so the context it holds was delivered by this
    // load.
    c.check(probe->received);
    // 120 frames are 1.2 s, enough for the curtain to open and go before the next row starts.
    Frames(120);  // the curtain finishes opening
  }
}

TEST_F(SceneNavigatorTest, OnlySomeOperationsLoadTheCurrentSceneAnew) {
  struct Case {
    const char* name;
    std::string scene;
    std::function<void()> go;
    // True when the operation builds the current scene again, false when it only repeats the entry
    // steps on the existing controller.
    bool reloads;
  };
  const std::vector<Case> cases = {
      {"GotoHomeScene", "Main_New", [] { SceneNavigator::GotoHomeScene(false); }, false},
      {"GotoMainScene", "Main_New", [] { SceneNavigator::GotoMainScene(false); }, false},
      {"RetryHomeScene", "Main_New", [] { SceneNavigator::RetryHomeScene(false); }, true},
      {"GoScene", "Tooth",
       [] { SceneNavigator::GoScene(std::make_shared<SceneContext>("Tooth"), false); }, false},
      {"GoThisScene", "Tooth",
       [] { SceneNavigator::GoThisScene(std::make_shared<SceneContext>("Tooth"), false); }, true},
      {"GotoBoggleScene", "Boggle", [] { SceneNavigator::GotoBoggleScene(false); }, false},
      {"GotoBoggleSceneOnline", "Boggle",
       [] { SceneNavigator::GotoBoggleSceneOnline(std::make_shared<BoggleSceneContext>()); }, true},
      {"GotoWheelGameScene", "WheelGame",
       [] {
         SceneNavigator::GotoWheelGameScene(
             std::make_shared<WheelGameContext>("x", nullptr, nullptr), false,
             TransitionKind::Cloud);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the game in the target scene first, so the operation is aimed at the scene that is
    // already active.
    StartIn(c.scene);
    Ref<ProbeController> before(CurrentProbe());
    ASSERT_TRUE(before.alive());
    c.go();
    ASSERT_TRUE(Settle());
    Frames(120);
    // The Ref dies with the old controller, so being alive means re-entry and being dead means
    // reload.
    EXPECT_EQ(before.alive(), !c.reloads);
    ASSERT_NE(CurrentProbe(), nullptr);
    // Starting the scene through the engine does not run the entry steps, so the single DidLoad
    // comes from the operation, whichever way it went.
    EXPECT_EQ(Logged(c.scene + ":DidLoad"), 1);
    // Several rows share a scene, "Main_New" being used three times. Without clearing, the second
    // of them would count two DidLoads.
    g_scene_log.clear();
  }
}

TEST_F(SceneNavigatorTest, ModeNoneDoesNothing) {
  StartIn("Start");
  // The fourth argument asks for a curtain, so the check for no children shows that the request
  // ends before one is made.
  SceneNavigator::GotoMode(PlayMode::None, false, false, true, false, nullptr);
  EXPECT_FALSE(scenes_->IsSceneLoading());
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_EQ(scenes_->gameObject()->childCount(), 0);
}

TEST_F(SceneNavigatorTest, OnlineMoleOpensTheMatchmakingDialogInstead) {
  auto bridge = std::make_shared<FakePlatformBridge>();
  // With this configuration the request ends in a dialog. The Mole row of the table above, without
  // a bridge or a curtain, loads "WhacAMole" instead.
  bridge->testConfig = R"({"mlebtl": 1})";
  AppGlobals::PlatformAPI = bridge;
  // A bare typed dialog is enough here: its base keeps the context, which is what the test
  // inspects.
  RegisterDialog<DialogBaseT<MoleOnlineMatchDialogContext>>(
      "MoleOnlineMatchDialog", DialogOptions::Modal("MoleOnlineMatchDialog"));
  InstallCorePorts();
  StartIn("Start");
  int cancelled = 0;
  SceneNavigator::GotoMode(PlayMode::Mole, false, false, true, true, [&] { ++cancelled; });
  EXPECT_FALSE(scenes_->IsSceneLoading());
  // No frame has run since the request, so the dialog has to be open by the time GotoMode returns.
  auto* dialog =
      dynamic_cast<DialogBaseT<MoleOnlineMatchDialogContext>*>(DialogManager::GetTopDialog());
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->selfContext, nullptr);
  EXPECT_TRUE(dialog->selfContext->IsBackHome);
  EXPECT_EQ(dialog->selfContext->PlayMode, PlayMode::Mole);
  // Calling the action by hand shows that the callback given to GotoMode was passed on to the
  // dialog's context.
  dialog->selfContext->CancleAction();
  EXPECT_EQ(cancelled, 1);
}

TEST_F(SceneNavigatorTest, EscapeReachesTheCurrentControllerOnly) {
  // No controller registered yet: nothing happens.
  RegisterProbeScene("Bare", false);
  StartIn("Bare");
  SceneNavigator::OnEscape();
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());

  StartIn("Start");
  // With a registered probe, whose escape flag is left as it was built, and no dialog open, the
  // same call now gets as far as the quit dialog.
  SceneNavigator::OnEscape();
  EXPECT_TRUE(DialogManager::IsDialogShowing("QuitDialog"));
}

}  // namespace
}  // namespace qv::test
