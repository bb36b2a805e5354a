#include <functional>
#include <utility>

#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_missions.h"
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
  // The test configuration's wheel event links: the table's topics, choosing one, and a fresh
  // mission of a kind (the stages of a usual event).
  ui::ports().topicNames.Install([] { return WheelManager::Instance().TopicNames(); });
  ui::ports().setTopic.Install(
      [](const std::string& topic) { WheelManager::Instance().SetDetail(topic); });
  ui::ports().replaceMission.Install([](const std::string& kind) {
    auto mission = std::make_shared<WheelMission>();
    mission->missionType = kind == "play" ? WheelMissionType::play : WheelMissionType::win;
    mission->missionStage = {3, 6, 10};
    mission->rewardCoins = {100, 200, 500};
    mission->rewardStars = {0, 0, 0};
    WheelMissionManager::Instance().SetMission(std::move(mission));
  });
}

}  // namespace qv
