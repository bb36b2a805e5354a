#pragma once
// Clips the children (drawing and hits) to the object's rect, without needing a graphic.
#include "engine/scene/component.h"
#include "engine/util/math_types.h"

namespace qv {

class RectMask2D : public Component {
 public:
  // The clip area in the object's local space.
  Rect ClipRect() const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
