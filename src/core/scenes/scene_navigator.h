#pragma once
// The one road to another scene. Each operation builds the scene context and hands it to the
// scenes controller with its transition settings; nothing else in the game loads a scene. A
// request while a scene is loading is dropped by the controller.
//
//   SceneNavigator::GotoHomeScene(true, false, "boggle");
//   SceneNavigator::GotoMode(PlayMode::Nail, false, false, true, false, nullptr);
#include <functional>
#include <memory>
#include <string>

#include "core/player/play_mode.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scenes_controller.h"

namespace qv {

class BaseController;

class SceneNavigator {
 public:
  static void GoScene(std::shared_ptr<SceneContext> context, bool withTransition,
                      bool showTips = false);
  // The same scene again, loaded anew.
  static void GoThisScene(std::shared_ptr<SceneContext> context, bool withTransition);
  static void GotoHomeScene(bool withTransition, bool isBackMinigameList = false,
                            std::string from = {});
  static void GotoHomeScene(TransitionKind kind, bool withTransition, bool isBackMinigameList,
                            std::string from);
  // Home loaded anew even when it is the current scene.
  static void RetryHomeScene(bool withTransition);
  static void GotoMainScene(bool withTransition);
  // A club mode; Mole with online battles switched on opens the matchmaking dialog instead.
  static void GotoMode(PlayMode mode, bool isFromGame, bool isInTryMode, bool withTransition,
                       bool isBackHome, std::function<void()> cancelAction);
  static void GotoMoleGame(std::shared_ptr<MoleOnlineSceneContext> context);
  static void GotoBoggleScene(bool withTransition);
  static void GotoBoggleSceneOnline(std::shared_ptr<BoggleSceneContext> context);
  static void GotoCrossChallengeScene(bool withTransition);
  static void GotoConstellationScene(std::string fromScene, bool withTransition);
  static void GotoWheelGameScene(std::shared_ptr<WheelGameContext> context, bool withTransition,
                                 TransitionKind kind);

  // The back key, for the current scene controller; nothing without one.
  static void OnEscape();
  // Records the scene's controller with the scenes controller (when there is one).
  static void ChangeController(BaseController* controller);

  // The scene of a club mode; empty for None and unknown values.
  static std::string ModeSceneName(PlayMode mode);

 private:
  static void Load(std::shared_ptr<SceneContext> context, bool withTransition, bool forceReload,
                   bool showTips, TransitionKind kind);
  static std::shared_ptr<GameSceneContext> HomeContext(bool isBackMinigameList, std::string from);
};

}  // namespace qv
