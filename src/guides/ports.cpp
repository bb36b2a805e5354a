/*
 * Holds the single Ports table, built on the first call.
 */
#include "guides/ports.h"

namespace qv::guides {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::guides
