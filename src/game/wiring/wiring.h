#pragma once
// Every port a lower layer leaves open for a higher one is installed here, one file per layer it
// feeds (src/game/wiring/<layer>.cpp), so a reader finds what calls up and where it goes in one
// folder. InstallAllPorts runs from RegisterGameScenes (at start-up and after Engine::Reset);
// installing twice replaces with the same.
namespace qv {

void InstallAllPorts();

void InstallCorePorts();
void InstallServicesPorts();
void InstallUiPorts();
void InstallWordplayPorts();
void InstallEconomyPorts();
void InstallLevelsPorts();
void InstallEventsPorts();
void InstallGuidesPorts();
void InstallMinigamesPorts();
void InstallBattlesPorts();
void InstallSocialPorts();

}  // namespace qv
