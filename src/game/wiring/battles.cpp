#include "game/wiring/wiring.h"

namespace qv {

void InstallBattlesPorts() {}

}  // namespace qv
