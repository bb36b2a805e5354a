/*
 * Builds the one shared Ports on the first call.
 */
#include "minigames/ports.h"

namespace qv::minigames {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::minigames
