#pragma once
// Base of everything drawn in the UI tree (Image, RawImage, Text, and stand-ins such as skeleton
// graphics or UI particles). A graphic draws its object's rect; it receives raycasts when
// raycastTarget is on, it is active and enabled, and its canvas has a GraphicRaycaster.
//
// Colours: `color` is the graphic's own colour; `tint` is a second colour multiplied in at draw
// time for widget transitions (so a button's press tint never overwrites the colour game code set);
// `materialAlpha` is the material fade hook. Canvas groups multiply their alpha on top.
//
// Subclasses implement OnDraw. Shadow/Outline components on the same object draw extra copies
// first through OnDraw with their colour and an offset (a subclass that draws effects itself, like
// Text, returns true from DrawsOwnEffects).
#include <memory>

#include "engine/render/render_commands.h"
#include "engine/render/ui_draw_sink.h"
#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/util/math_types.h"

namespace qv {

class Canvas;
class RectTransform;

// What a graphic needs to draw itself: the sink, the mapping from its local space (canvas units,
// y up) to the sink's canvas units (y down), and the alpha inherited from canvas groups.
struct UiDrawContext {
  UiDrawSink* sink = nullptr;
  Affine2 localToDevice;
  float alpha = 1;

  Vector2 LocalToDevice(Vector2 p) const { return localToDevice.Apply(p); }
  // A vector (offset, distance) of local space in device units.
  Vector2 LocalVectorToDevice(Vector2 v) const;
  // Maps the top-left based, y-down frame of a local rect (what text layout uses) to the device.
  Affine2 BoxToDevice(const Rect& local_rect) const;
  // Fills rect, rotation, pivot and transform of a draw command for a local rect.
  void PlaceImage(const Rect& local_rect, ImageDraw& cmd) const;
  void PlaceTexture(const Rect& local_rect, TextureDraw& cmd) const;
  // Axis-aligned device rect around a local rect (clip rects).
  Rect DeviceBounds(const Rect& local_rect) const;
  // The same context moved by a local offset (effect copies).
  UiDrawContext Offset(Vector2 local_offset) const;
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) {
    PictureEpoch::Bump();
    color_ = c;
  }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) {
    PictureEpoch::Bump();
    color_.a = a;
  }
  Color tint() const { return tint_; }
  void SetTint(Color c) {
    PictureEpoch::Bump();
    tint_ = c;
  }
  float materialAlpha() const { return material_alpha_; }
  void SetMaterialAlpha(float a) {
    PictureEpoch::Bump();
    material_alpha_ = a;
  }
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool on) { raycast_target_ = on; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas up the chain, nullptr outside one.
  Canvas* canvas() const;

  // The local rect the graphic covers (its RectTransform's rect by default).
  virtual Rect DrawRect() const;
  // Whether a point in local space hits the graphic (inside DrawRect by default).
  virtual bool HitTest(Vector2 local) const;
  // The colour the graphic draws with before canvas groups: color * tint, alpha * materialAlpha.
  Color DrawColor() const;

  // Draws effect copies, then the graphic itself (the renderer calls this).
  void Draw(UiDrawContext& ctx);
  // Whether what it draws follows only from state whose setters count a picture change (see
  // picture_epoch.h); false (the default) for graphics that animate on their own, which makes
  // the renderer look at the tree on every frame.
  virtual bool DrawsFromStateOnly() const { return false; }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  // Draws with `color` (DrawColor() or an effect colour); multiply in ctx.alpha.
  virtual void OnDraw(UiDrawContext& ctx, Color color) = 0;
  virtual bool DrawsOwnEffects() const { return false; }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  float material_alpha_ = 1;
  bool raycast_target_ = true;
};

}  // namespace qv
