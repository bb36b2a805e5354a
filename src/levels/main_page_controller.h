#pragma once
// Shows one of the two pages of the main scene at a time, runs the entered page's WillLoad and
// DidLoad and publishes which page is current (1 home, 2 game). Reachable as instance() while the
// main scene is loaded. The switch is immediate for now; the cross-fade joins with the game page.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class CanvasGroup;
class HomeControllerNew;
class HomeNewContext;
class MainController;

class MainPageController : public Component {
 public:
  static constexpr int kHomePage = 1;
  static constexpr int kGamePage = 2;

  static MainPageController* instance() { return instance_.get(); }

  Ref<MainController> mainController;
  Ref<HomeControllerNew> homeController;
  Ref<CanvasGroup> MainCanvasGroup;
  Ref<CanvasGroup> HomeCanvasGroup;
  int currentPage = kHomePage;

  void Awake() override;
  void OnDestroy() override;

  void GoHome();
  void GoHome(std::shared_ptr<HomeNewContext> context);
  void GoGame();
  void ShowHome(std::shared_ptr<HomeNewContext> context);
  void SetHomeShow();
  void SetGameShow();
  void GamePageEscape();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  inline static Ref<MainPageController> instance_;
};

}  // namespace qv
