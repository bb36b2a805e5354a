#pragma once
// The home page's links to the records, the scheduler and the launch checks, and the job and
// level list dialogs; part of the game's wiring (game/game_wiring.h).
namespace qv {

void InstallHomeWiring();
// The home links left open because their feature is not built yet, for ReportUnsetHooks.
void ReportUnsetHomeLinks();

}  // namespace qv
