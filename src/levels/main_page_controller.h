#pragma once
// Shows one of the two pages of the main scene at a time, cross-fades between them, runs the
// entered page's WillLoad and DidLoad as part of the switch, fades the game page out for the
// level-clear dialog and back in for the next level, and publishes which page is current
// (1 home, 2 game). Reachable as instance() while the main scene is loaded.
//
// Every switch is one sequence; starting another kills it, so its pending steps (a delayed
// DidLoad, the final show) are dropped.
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class CanvasGroup;
class HomeControllerNew;
class HomeNewContext;
class MainController;

class MainPageController : public Component {
 public:
  static constexpr int kHomePage = 1;
  static constexpr int kGamePage = 2;
  static constexpr float kFade = 0.5f;
  static constexpr float kGameDidLoadAt = 0.2f;
  static constexpr float kReturnWait = 0.2f;
  static constexpr float kReturnDidLoadAt = 0.35f;
  static constexpr float kReturnFade = 0.7f;

  enum class Target { Home, Game };

  static MainPageController* instance() { return instance_.get(); }

  Ref<MainController> mainController;
  Ref<HomeControllerNew> homeController;
  Ref<CanvasGroup> MainCanvasGroup;
  Ref<CanvasGroup> HomeCanvasGroup;
  int currentPage = kHomePage;

  void Awake() override;
  void OnDestroy() override;

  void GoHome();
  void GoHome(std::shared_ptr<HomeNewContext> context, int animated);
  void GoGame();
  void ShowHome(std::shared_ptr<HomeNewContext> context);
  void SetHomeShow();
  void SetGameShow();
  void HomeInitialize();
  void HomeDeInitialize();
  void GamePageDeInitialize();
  void GamePageEscape();
  // Fades the game page out (it stays on) and runs the action once it has.
  void ShowClearDialog(float delay, std::function<void()> action);
  // Fades the game page back in and enters the level that is now current.
  void AfterCloseClearDialog();
  void DoTransition(Target target, std::shared_ptr<HomeNewContext> context);

  bool IsSwitching() const { return seq_.IsActive(); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void KillSequence();

  inline static Ref<MainPageController> instance_;
  Sequence seq_;
};

}  // namespace qv
