#include "battles/mole_online_match_dialog.h"
#include "game/wiring/wiring.h"

namespace qv {

void InstallBattlesPorts() { MoleOnlineMatchDialog::RegisterTemplate(); }

}  // namespace qv
