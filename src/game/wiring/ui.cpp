#include "game/wiring/wiring.h"

namespace qv {

void InstallUiPorts() {}

}  // namespace qv
