#include "game/wiring/wiring.h"

namespace qv {

void InstallServicesPorts() {}

}  // namespace qv
