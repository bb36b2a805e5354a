/*
 * Holds the one shared Ports object, built on first use.
 */
#include "wordplay/ports.h"

namespace qv::wordplay {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::wordplay
