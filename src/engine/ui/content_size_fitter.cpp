/*
 * Each axis is fitted on its own: Fit measures the object through LayoutUtility and writes the
 * result to its rect, while an unconstrained axis returns before anything is touched.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontal_ : vertical_;
  if (mode == FitMode::kUnconstrained) return;
  RectTransform* rt = RectTransform::Of(object());
  if (!rt) return;
  float size = mode == FitMode::kMinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                         : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace qv
