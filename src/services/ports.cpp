/*
 * Holds the single Ports instance, built when ports() is first called.
 */
#include "services/ports.h"

namespace qv::services {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::services
