/*
 * Holds the process-wide Ports instance, built on the first ports() call.
 */
#include "core/ports.h"

namespace qv::core {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::core
