#include "levels/home_controller_new.h"

#include "core/app_globals.h"
#include "economy/daily_bonus.h"
#include "engine/ui/button.h"
#include "levels/main_page_controller.h"

namespace qv {

void HomeControllerNew::WillLoad() {
  if (onHomeWillLoad) onHomeWillLoad();
}

void HomeControllerNew::OnPlayClicked() {
  const auto go_game = [] {
    if (MainPageController* pages = MainPageController::instance()) pages->GoGame();
  };
  // The daily bonus may come first; its claim goes on to the game.
  if (DailyBonus::TryOpenFromPlayButton(go_game)) return;
  AppGlobals::ShouldShowEggReward = false;
  go_game();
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
