#include "game/wiring/wiring.h"

namespace qv {

void InstallWordplayPorts() {}

}  // namespace qv
