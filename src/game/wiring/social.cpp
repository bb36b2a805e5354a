#include "game/wiring/wiring.h"
#include "guides/ports.h"
#include "levels/ports.h"
#include "services/ports.h"
#include "social/bottle_ui.h"
#include "social/drift_bottle_manager.h"
#include "social/rank_ui.h"
#include "social/team_records.h"
#include "social/team_ui.h"

namespace qv {

void InstallSocialPorts() {
  // Every login flow hands the reply's team id to the team store; a logout hands 0.
  services::ports().joinedTeamStore.Install(
      [](int teamId) { TeamDataStore::SaveJoinedTeam(teamId); });
  RegisterTeamDialogs();
  // A level's first pass also fills the drift bottle while its event runs.
  levels::ports().addDriftBottleStars.Install(
      [](int stars) { DriftBottleManager::Instance().AddStars(stars); });
  bottle_ui::RegisterDialogs();
  guides::ports().popupDriftBottle.Install(
      [](std::shared_ptr<ActivityDetail> record, std::string page) {
        bottle_ui::PopupGuide(std::move(record), page);
      });
  RegisterRankDialogs();
}

}  // namespace qv
