#include "game/wiring/wiring.h"

namespace qv {

void InstallAllPorts() {
  InstallCorePorts();
  InstallServicesPorts();
  InstallUiPorts();
  InstallWordplayPorts();
  InstallEconomyPorts();
  InstallLevelsPorts();
  InstallGuidesPorts();
  InstallMinigamesPorts();
  InstallBattlesPorts();
}

}  // namespace qv
