/*
 * Clips to the object's own rect, or a default Rect without a RectTransform.
 */
#include "engine/ui/rect_mask2d.h"

#include "engine/ui/rect_transform.h"

namespace qv {

Rect RectMask2D::ClipRect() const {
  RectTransform* rt = RectTransform::Of(*this);
  return rt ? rt->rect() : Rect();
}

}  // namespace qv
