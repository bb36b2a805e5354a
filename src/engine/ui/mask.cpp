/*
 * Clips to the object's own rect, or a default Rect without a RectTransform.
 */
#include "engine/ui/mask.h"

#include "engine/ui/rect_transform.h"

namespace qv {

Rect Mask::ClipRect() const {
  RectTransform* rt = RectTransform::Of(*this);
  return rt ? rt->rect() : Rect();
}

}  // namespace qv
