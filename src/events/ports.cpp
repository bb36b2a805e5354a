/*
 * Builds the single Ports object on the first call and returns that same object afterwards.
 */
#include "events/ports.h"

namespace qv::events {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::events
