#pragma once
// Owns the main scene's two pages (home and game) and moves between them. A switch is a single
// tween sequence that fades one page into the other and calls the incoming page's WillLoad and
// DidLoad on the way; the game page also dims behind the level-clear dialog and comes back for the
// next level. Others ask `currentPage` which page is up. Only one switch runs at a time: a new one
// kills the old sequence, and whatever that one still had to do is skipped, not finished.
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
