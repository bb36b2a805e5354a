#include "game/wiring/wiring.h"

namespace qv {

void InstallLevelsPorts() {}

}  // namespace qv
