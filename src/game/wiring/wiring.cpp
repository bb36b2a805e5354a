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
  InstallBattlesPorts();
  InstallSocialPorts();
}

}  // namespace qv
