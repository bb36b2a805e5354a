#include "game/wiring/wiring.h"

namespace qv {

void InstallCorePorts() {}

}  // namespace qv
