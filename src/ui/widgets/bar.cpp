/*
 * Stores a bar's size and applies it to its rect.
 */
#include "ui/widgets/bar.h"

#include "engine/ui/rect_transform.h"

namespace qv {

void Bar::SetSize(Vector2 size) {
  Size = size;
  if (RectTransform* rt = RectTransform::Of(*this)) rt->SetSize(size);
}

}  // namespace qv
