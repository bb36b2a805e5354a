/*
 * Turns a copy index into a signed effectDistance: for (1, -1), index 2 gives (-1, -1).
 */
#include "engine/ui/outline.h"

namespace qv {

Vector2 Outline::CopyOffset(int index) const {
  Vector2 d = effectDistance();
  switch (index) {
    case 0:
      return {d.x, d.y};
    case 1:
      return {d.x, -d.y};
    case 2:
      return {-d.x, d.y};
    default:
      return {-d.x, -d.y};
  }
}

}  // namespace qv
