#pragma once
// Draws a copy of the graphic on its object behind it, moved by effectDistance (local canvas
// units, x right, y up) in effectColor. With useGraphicAlpha the copy's alpha is also multiplied by
// the graphic's own alpha, so fading the graphic fades its shadow.
#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/util/math_types.h"

namespace qv {

class Graphic;
struct UiDrawContext;

class Shadow : public Component {
 public:
  Color effectColor() const { return effect_color_; }
  void SetEffectColor(Color c) {
    PictureEpoch::Bump();
    effect_color_ = c;
  }
  Vector2 effectDistance() const { return effect_distance_; }
  void SetEffectDistance(Vector2 d) {
    PictureEpoch::Bump();
    effect_distance_ = d;
  }
  bool useGraphicAlpha() const { return use_graphic_alpha_; }
  void SetUseGraphicAlpha(bool on) {
    PictureEpoch::Bump();
    use_graphic_alpha_ = on;
  }

  // The colour of the copies for a graphic drawn with `graphic_color`.
  Color CopyColor(Color graphic_color) const;
  // Offsets of the copies, local units (one for a shadow, four for an outline).
  virtual int CopyCount() const { return 1; }
  virtual Vector2 CopyOffset(int /*index*/) const { return effect_distance_; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Color effect_color_{0, 0, 0, 0.5f};
  Vector2 effect_distance_{1, -1};
  bool use_graphic_alpha_ = true;
};

}  // namespace qv
