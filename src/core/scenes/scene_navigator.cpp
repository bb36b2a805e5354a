/*
 * Turns requests for a destination into a scene context plus load settings and passes them through
 * Load to the ScenesController singleton. The methods keep no state of their own; they differ in
 * the context they build and in the reload, tips and curtain values they choose. Home-bound
 * requests share HomeContext, while club modes go from ModeSceneName through GotoMode to GoScene.
 * OnEscape and ChangeController skip Load and deal with the controller registered in the same
 * singleton.
 */
#include "core/scenes/scene_navigator.h"

#include <utility>

#include "core/ports.h"
#include "core/scenes/base_controller.h"

namespace qv {

// Without a ScenesController instance the request is dropped silently; callers get no result to
// check.
void SceneNavigator::Load(std::shared_ptr<SceneContext> context, bool withTransition,
                          bool forceReload, bool showTips, TransitionKind kind) {
  if (ScenesController* scenes = ScenesController::Instance()) {
    scenes->LoadScene(std::move(context), withTransition, forceReload, showTips, kind);
  }
}

// The outer context names the main scene to load, and the nested HomeNewContext carries the return
// flag and the origin for it.
std::shared_ptr<GameSceneContext> SceneNavigator::HomeContext(bool isBackMinigameList,
                                                              std::string from) {
  auto home = std::make_shared<HomeNewContext>();
  home->isBackMinigameList = isBackMinigameList;
  home->from = std::move(from);
  auto game = std::make_shared<GameSceneContext>(GameSceneContext::kMainScene);
  game->homeNewContext = std::move(home);
  return game;
}

void SceneNavigator::GoScene(std::shared_ptr<SceneContext> context, bool withTransition,
                             bool showTips) {
  Load(std::move(context), withTransition, false, showTips, TransitionKind::Cloud);
}

// forceReload is true because a context naming the active scene would otherwise be re-entered in
// place instead of loaded.
void SceneNavigator::GoThisScene(std::shared_ptr<SceneContext> context, bool withTransition) {
  Load(std::move(context), withTransition, true, false, TransitionKind::Cloud);
}

void SceneNavigator::GotoHomeScene(bool withTransition, bool isBackMinigameList, std::string from) {
  GotoHomeScene(TransitionKind::Cloud, withTransition, isBackMinigameList, std::move(from));
}

void SceneNavigator::GotoHomeScene(TransitionKind kind, bool withTransition,
                                   bool isBackMinigameList, std::string from) {
  Load(HomeContext(isBackMinigameList, std::move(from)), withTransition, false, false, kind);
}

void SceneNavigator::RetryHomeScene(bool withTransition) {
  Load(HomeContext(false, {}), withTransition, true, false, TransitionKind::Cloud);
}

// Asks for tips on the curtain, which GotoHomeScene does not. With no forced reload, a call made
// while home is active re-enters it.
void SceneNavigator::GotoMainScene(bool withTransition) {
  Load(HomeContext(false, {}), withTransition, false, true, TransitionKind::Cloud);
}

// GotoMode takes an empty name as "nothing to open", so a new mode needs a case here before it can
// be reached.
std::string SceneNavigator::ModeSceneName(PlayMode mode) {
  switch (mode) {
    case PlayMode::Find:
      return "FindMode";
    case PlayMode::Mole:
      return "WhacAMole";
    case PlayMode::Line:
      return "Pic2Word";
    case PlayMode::Imagine:
      return "VantorMode";
    case PlayMode::Nail:
      return "NailIt";
    case PlayMode::Tooth:
      return "Tooth";
    case PlayMode::Boggle:
      return BoggleSceneContext::kBuildName;
    default:
      return {};
  }
}

void SceneNavigator::GotoMode(PlayMode mode, bool isFromGame, bool isInTryMode, bool withTransition,
                              bool isBackHome, std::function<void()> cancelAction) {
  const std::string scene = ModeSceneName(mode);
  if (scene.empty()) return;
  // The online entry is asked before a context is built; when it returns true it has taken over
  // and no scene is loaded here. isBackHome and cancelAction are used for this call alone, so they
  // have no effect on other modes.
  if (mode == PlayMode::Mole && core::ports().moleOnlineEntry(isBackHome, cancelAction)) {
    return;
  }
  std::shared_ptr<MiniGameSceneContext> context;
  if (mode == PlayMode::Boggle) {
    context = std::make_shared<BoggleSceneContext>();
  } else {
    context = std::make_shared<MiniGameSceneContext>(scene);
  }
  context->IsInTryMode = isInTryMode;
  context->IsFromGame = isFromGame;
  // For example, Nail with withTransition true becomes a "NailIt" context loaded behind the cloud
  // curtain, without tips or a forced reload.
  GoScene(std::move(context), withTransition, false);
}

void SceneNavigator::GotoMoleGame(std::shared_ptr<MoleOnlineSceneContext> context) {
  Load(std::move(context), true, true, false, TransitionKind::Cloud);
}

void SceneNavigator::GotoBoggleScene(bool withTransition) {
  Load(std::make_shared<BoggleSceneContext>(), withTransition, false, false, TransitionKind::Cloud);
}

// The forced reload gives an online game a fresh scene even when it is started from the Boggle
// scene itself.
void SceneNavigator::GotoBoggleSceneOnline(std::shared_ptr<BoggleSceneContext> context) {
  Load(std::move(context), true, true, false, TransitionKind::Cloud);
}

void SceneNavigator::GotoCrossChallengeScene(bool withTransition) {
  Load(std::make_shared<CrossChallengeSceneContext>(), withTransition, false, false,
       TransitionKind::Cloud);
}

void SceneNavigator::GotoConstellationScene(std::string fromScene, bool withTransition) {
  Load(std::make_shared<ConstellationSceneContext>(std::move(fromScene)), withTransition, false,
       false, TransitionKind::Cloud);
}

void SceneNavigator::GotoWheelGameScene(std::shared_ptr<WheelGameContext> context,
                                        bool withTransition, TransitionKind kind) {
  Load(std::move(context), withTransition, true, false, kind);
}

void SceneNavigator::OnEscape() {
  ScenesController* scenes = ScenesController::Instance();
  if (!scenes) return;
  // A full load clears the registered controller before it starts, so the back key does nothing
  // until the new scene registers its own.
  if (BaseController* controller = scenes->GetSceneController()) controller->OnEscape();
}

void SceneNavigator::ChangeController(BaseController* controller) {
  if (ScenesController* scenes = ScenesController::Instance()) {
    scenes->ChangeSceneController(controller);
  }
}

}  // namespace qv
