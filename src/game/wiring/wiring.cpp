/*
 * Installs every layer's ports in one call.
 */
#include "game/wiring/wiring.h"

namespace qv {

void InstallAllPorts() {
  // Core goes first, as it also sets the ranges for stored progress before anything reads it.
  InstallCorePorts();
  InstallServicesPorts();
  InstallUiPorts();
  InstallWordplayPorts();
  InstallEconomyPorts();
  InstallLevelsPorts();
  InstallEventsPorts();
  InstallGuidesPorts();
  InstallMinigamesPorts();
  InstallBattlesPorts();
  InstallSocialPorts();
}

}  // namespace qv
