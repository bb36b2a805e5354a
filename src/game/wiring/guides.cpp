#include "game/wiring/wiring.h"

namespace qv {

void InstallGuidesPorts() {}

}  // namespace qv
