#pragma once
// Every hook and link a lower layer leaves open for a higher one is filled here, once, so a reader
// finds what calls up and where it goes in one file. Runs from RegisterGameScenes (at start-up
// and after Engine::Reset); installing twice replaces with the same.
namespace qv {

void InstallGameWiring();
// The game page's HUD and the coin counters: feature gates, spent coins, the main scene's page.
void InstallHudLinks();

// Logs once, at start-up, each hook left open because the feature that fills it is not built yet;
// the code behind such a hook gives its "no" answer until then.
void ReportUnsetHooks();

}  // namespace qv
