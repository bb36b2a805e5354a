#pragma once
// Lets the canvas on its object receive raycasts. Graphics belong to their nearest enabled canvas;
// only canvases with an enabled raycaster are hit-tested, so a nested canvas with its own sorting
// needs its own raycaster, as on the usual engines. May be added and removed at run time.
//
// A graphic is hit when it is active and enabled, raycastTarget is on, the point is inside its
// rect, every Mask/RectMask2D above it (up to its sorting canvas) contains the point, and no
// enabled CanvasGroup above it (up to one with ignoreParentGroups, and not past an override-sorting
// canvas) has blocksRaycasts off. Alpha does not matter.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/util/math_types.h"

namespace qv {

class GraphicRaycaster : public Component {
 public:
  // Hits on every canvas with a raycaster, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screen);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
