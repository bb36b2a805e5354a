#include "levels/home_controller_new.h"

#include "engine/ui/button.h"
#include "levels/main_page_controller.h"

namespace qv {

void HomeControllerNew::WillLoad() {
  if (onHomeWillLoad) onHomeWillLoad();
}

void HomeControllerNew::OnPlayClicked() {
  if (MainPageController* pages = MainPageController::instance()) pages->GoGame();
}

void HomeControllerNew::OnEscape() {
  MainPageController* pages = MainPageController::instance();
  if (pages && pages->currentPage == MainPageController::kGamePage) {
    pages->GamePageEscape();
    return;
  }
  BaseControllerT<HomeNewContext>::OnEscape();
}

void HomeControllerNew::Initialize() {
  if (Button* button = playButton.get()) {
    button->onClick().AddListener(this, &HomeControllerNew::OnPlayClicked);
  }
}

void HomeControllerNew::Deinitialize() {
  if (Button* button = playButton.get()) {
    button->onClick().RemoveListener(this, &HomeControllerNew::OnPlayClicked);
  }
}

}  // namespace qv
