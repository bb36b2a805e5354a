#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/wiring/wiring.h"
#include "levels/ports.h"
#include "services/ports.h"
#include "social/bottle_ui.h"
#include "social/drift_bottle_manager.h"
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
  // The clear dialog's bottle shows the stars of this clear filling in.
  levels::ports().setupClearEntries.Install([](SceneObject* panel, int) {
    if (!panel) return;
    SceneObject* old = panel->FindPath("DriftBottleCollector");
    DriftBottleCollector* bottle = old ? old->GetComponent<DriftBottleCollector>() : nullptr;
    if (!bottle) bottle = DriftBottleCollector::Build(panel, "finish_page");
    bottle->isAutoSetting = false;
    bottle->Init();
    if (bottle->Setup(false)) bottle->DoubleSetup();
  });
}

}  // namespace qv
