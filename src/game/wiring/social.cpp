#include "game/wiring/wiring.h"
#include "services/ports.h"
#include "social/rank_ui.h"
#include "social/team_records.h"
#include "social/team_ui.h"

namespace qv {

void InstallSocialPorts() {
  // Every login flow hands the reply's team id to the team store; a logout hands 0.
  services::ports().joinedTeamStore.Install(
      [](int teamId) { TeamDataStore::SaveJoinedTeam(teamId); });
  RegisterTeamDialogs();
  RegisterRankDialogs();
}

}  // namespace qv
