#include <functional>
#include <utility>

#include "game/synchronize_scr.h"
#include "game/wiring/wiring.h"
#include "levels/level_controller.h"
#include "services/account/user_session.h"
#include "ui/ports.h"

namespace qv {

void InstallUiPorts() {
  // A Facebook player's progress goes up before the game ends (not on the last level, where
  // there is nothing new to keep).
  ui::ports().uploadBeforeQuit.Install([](std::function<void()> done) {
    LevelController& levels = LevelController::Instance();
    SynchronizeScr* sync = SynchronizeScr::Instance();
    if (!sync || !UserSession::IsLoggedIn(LoginType::Facebook) ||
        levels.CurrentLevel >= levels.GetTotalLevels()) {
      return false;
    }
    sync->PostLocalData(std::move(done));
    return true;
  });
}

}  // namespace qv
