#include <string>
#include <utility>

#include "battles/mole_online_match_dialog.h"
#include "battles/wheel_match_dialog.h"
#include "events/ports.h"
#include "game/wiring/wiring.h"

namespace qv {

void InstallBattlesPorts() {
  MoleOnlineMatchDialog::RegisterTemplate();
  WheelMatchDialog::RegisterTemplate();
  // The wheel event's info dialog starts a match through this.
  events::ports().openWheelMatch.Install([](bool isBackHome, std::string from) {
    WheelMatchDialog::ShowDialog(isBackHome, std::move(from));
  });
}

}  // namespace qv
