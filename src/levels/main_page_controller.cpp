#include "levels/main_page_controller.h"

#include "core/scene_context.h"
#include "engine/ui/canvas_group.h"
#include "engine/scene/scene_object.h"
#include "levels/home_controller_new.h"
#include "levels/main_controller.h"

namespace qv {
namespace {

void ShowGroup(const Ref<CanvasGroup>& group, bool on) {
  if (CanvasGroup* g = group.get()) {
    g->SetAlpha(on ? 1.f : 0.f);
    g->object().SetActive(on);
  }
}

}  // namespace

void MainPageController::Awake() { instance_ = Ref<MainPageController>(this); }

void MainPageController::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void MainPageController::GoHome() { GoHome(std::make_shared<HomeNewContext>()); }

void MainPageController::GoHome(std::shared_ptr<HomeNewContext> context) {
  ShowHome(std::move(context));
}

void MainPageController::ShowHome(std::shared_ptr<HomeNewContext> context) {
  HomeControllerNew* home = homeController.get();
  if (home) home->SetContext(context);
  SetHomeShow();
  if (home) {
    home->WillLoad();
    home->DidLoad();
  }
}

void MainPageController::GoGame() {
  SetGameShow();
  if (MainController* game = mainController.get()) {
    game->WillLoad();
    game->DidLoad();
  }
}

void MainPageController::SetHomeShow() {
  currentPage = kHomePage;
  ShowGroup(MainCanvasGroup, false);
  ShowGroup(HomeCanvasGroup, true);
}

void MainPageController::SetGameShow() {
  currentPage = kGamePage;
  ShowGroup(MainCanvasGroup, true);
  ShowGroup(HomeCanvasGroup, false);
}

void MainPageController::GamePageEscape() {
  if (MainController* game = mainController.get()) game->OnEscape();
}

}  // namespace qv
