#include "game/wiring/wiring.h"

namespace qv {

void InstallEconomyPorts() {}

}  // namespace qv
