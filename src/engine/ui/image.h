#pragma once
// A sprite (or, without one, a plain colour rectangle) drawn into the object's rect: simple,
// nine-sliced, or filled (horizontal, vertical or radial by fillAmount from fillOrigin).
// A missing sprite path gives an empty sprite that draws nothing (logged once by the sprite cache).
#include <memory>
#include <string_view>

#include "engine/render/render_commands.h"
#include "engine/render/sprite.h"
#include "engine/scene/picture_epoch.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_rebuilder.h"

namespace qv {

class Image : public Graphic, public ILayoutElement {
 public:
  bool DrawsFromStateOnly() const override { return true; }
  using Type = ImageType;

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) {
    PictureEpoch::Bump();
    sprite_ = std::move(sprite);
    LayoutRebuilder::MarkDirty();
  }
  // Looks the sprite up by resource path ("Sprites/btn_primary").
  void SetSpritePath(std::string_view path);

  Type type() const { return type_; }
  void SetType(Type t) {
    PictureEpoch::Bump();
    type_ = t;
    LayoutRebuilder::MarkDirty();
  }
  bool fillCenter() const { return fill_center_; }
  void SetFillCenter(bool on) {
    PictureEpoch::Bump();
    fill_center_ = on;
  }
  float pixelsPerUnitMultiplier() const { return ppu_multiplier_; }
  void SetPixelsPerUnitMultiplier(float m) {
    PictureEpoch::Bump();
    ppu_multiplier_ = m > 0.01f ? m : 0.01f;
    LayoutRebuilder::MarkDirty();
  }
  FillMethod fillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod m) {
    PictureEpoch::Bump();
    fill_method_ = m;
  }
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float a);  // clamped to 0..1
  // See FillOrigin in render_commands.h for the numbering per method.
  int fillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int o) {
    PictureEpoch::Bump();
    fill_origin_ = o;
  }
  bool fillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool on) {
    PictureEpoch::Bump();
    fill_clockwise_ = on;
  }
  // Simple and filled images keep the sprite's aspect inside the rect, about the pivot.
  bool preserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool on) {
    PictureEpoch::Bump();
    preserve_aspect_ = on;
    LayoutRebuilder::MarkDirty();
  }

  // Resizes the rect to the sprite's native size (sizeDelta, anchors kept).
  void SetNativeSize();

  Rect DrawRect() const override;

  // ILayoutElement: the sprite's size (simple, filled) or its borders (sliced).
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void OnDraw(UiDrawContext& ctx, Color color) override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::kSimple;
  bool fill_center_ = true;
  float ppu_multiplier_ = 1;
  FillMethod fill_method_ = FillMethod::kRadial360;
  float fill_amount_ = 1;
  int fill_origin_ = 0;
  bool fill_clockwise_ = true;
  bool preserve_aspect_ = false;
};

}  // namespace qv
