#include "game/game_wiring.h"

#include <functional>

#include <string_view>

#include "battles/mole_online_match_dialog.h"
#include "core/play_mode.h"
#include "core/scene_navigator.h"
#include "game/application_start.h"
#include "levels/home_controller_new.h"
#include "services/behavior_log.h"
#include "services/feature_config.h"

namespace qv {

void InstallGameWiring() {
  SceneNavigator::SetMoleOnlineEntry([](bool isBackHome, std::function<void()>& cancelAction) {
    if (!FeatureConfig::ShouldShowMoleOnline()) return false;
    MoleOnlineMatchDialog::ShowDialog(isBackHome, PlayMode::Mole, std::move(cancelAction));
    return true;
  });
  // Launch links and activity links are checked every time home comes up.
  HomeControllerNew::onHomeWillLoad = [] {
    ApplicationStart* start = ApplicationStart::Instance();
    if (!start) return;
    if (start->CheckActFromDPL()) {
      BehaviorLog::recordUserBehavior("dpl_horoscope", std::string_view{});
      // The constellation popup arrives with the timed events.
    }
    start->TryCheck();
  };
}

}  // namespace qv
