/*
 * Tints a shadow copy: effect alpha 0.5 over graphic alpha 0.5 gives 0.25.
 */
#include "engine/ui/shadow.h"

namespace qv {

Color Shadow::CopyColor(Color graphic_color) const {
  Color c = effect_color_;
  if (use_graphic_alpha_) c.a *= graphic_color.a;
  return c;
}

}  // namespace qv
