/*
 * Holds the single Ports instance, built with its fallbacks on first use.
 */
#include "ui/ports.h"

namespace qv::ui {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::ui
