#pragma once
// Clips the children to the object's rect. Masks are rectangular here: the usual engines clip to
// the mask graphic's shape with a stencil, the game's masks are all rectangles (or rounded panels
// where the corners do not matter), so the rect of the object stands in for the shape. With
// showMaskGraphic off the graphic on the mask's object is not drawn but still takes raycasts.
// Hits outside the rect do not reach the children either.
#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/util/math_types.h"

namespace qv {

class Mask : public Component {
 public:
  bool showMaskGraphic() const { return show_graphic_; }
  void SetShowMaskGraphic(bool on) {
    PictureEpoch::Bump();
    show_graphic_ = on;
  }
  // The clip area in the object's local space.
  Rect ClipRect() const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  bool show_graphic_ = true;
};

}  // namespace qv
