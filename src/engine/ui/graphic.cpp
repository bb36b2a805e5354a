/*
 * Places and draws UI graphics, converting between local space with y up and device space with y
 * down. UiDrawContext does the geometry: it turns local rects into draw commands, text frames and
 * clip bounds. Graphic::Draw combines the colours, runs OnDraw once per shadow copy with a shifted
 * context, then once more for the graphic itself, so the copies lie underneath.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_component_kinds.h"

namespace qv {
namespace {

constexpr float kAxisEpsilon = 1e-6f;

// Local rect flipped into a y-down frame, and the mapping from that frame to the device.
Affine2 FlipY(const Affine2& m) { return {m.a, m.b, -m.c, -m.d, m.tx, m.ty}; }

}  // namespace

// Leaves out tx and ty, since an offset or distance must not pick up the translation.
Vector2 UiDrawContext::LocalVectorToDevice(Vector2 v) const {
  const Affine2& m = localToDevice;
  return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

Affine2 UiDrawContext::BoxToDevice(const Rect& r) const {
  // For a rect at (10, 20) sized 100 x 50, box point (0, 0) maps to local (10, 70), the top left,
  // and (0, 50) maps to (10, 20).
  return localToDevice * Affine2{1, 0, 0, -1, r.x, r.yMax()};
}

void UiDrawContext::PlaceImage(const Rect& r, ImageDraw& cmd) const {
  Affine2 t = FlipY(localToDevice);
  // Negating y makes the old top edge the new minimum: y from 20 to 70 becomes -70 to -20. FlipY
  // negates the matching matrix column, so the device position is unchanged.
  Rect flipped(r.x, -r.yMax(), r.width, r.height);
  cmd.rotation = 0;
  // Rotated, skewed or mirrored mappings fail this test and keep their full transform.
  if (std::fabs(t.b) < kAxisEpsilon && std::fabs(t.c) < kAxisEpsilon && t.a > 0 && t.d > 0) {
    // Axis-aligned: hand the device a plain rect, which keeps nine-slice corners exact.
    cmd.rect = Rect(t.a * flipped.x + t.tx, t.d * flipped.y + t.ty, t.a * flipped.width,
                    t.d * flipped.height);
    cmd.transform = Affine2();
  } else {
    cmd.rect = flipped;
    cmd.transform = t;
  }
}

void UiDrawContext::PlaceTexture(const Rect& r, TextureDraw& cmd) const {
  ImageDraw tmp;
  PlaceImage(r, tmp);
  cmd.rect = tmp.rect;
  cmd.transform = tmp.transform;
  cmd.rotation = 0;
}

Rect UiDrawContext::DeviceBounds(const Rect& r) const {
  // All four corners are needed, because under rotation any of them can be the extreme one.
  Vector2 c[4] = {LocalToDevice(r.min()), LocalToDevice({r.xMax(), r.yMin()}),
                  LocalToDevice(r.max()), LocalToDevice({r.xMin(), r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

UiDrawContext UiDrawContext::Offset(Vector2 local_offset) const {
  UiDrawContext out = *this;
  // Multiplying on the right applies the offset in local units, so it scales and rotates with the
  // graphic.
  out.localToDevice = localToDevice * Affine2::Translation(local_offset);
  return out;
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*this); }

Canvas* Graphic::canvas() const {
  for (SceneObject* o = gameObject(); o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

Rect Graphic::DrawRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect();
}

bool Graphic::HitTest(Vector2 local) const { return DrawRect().Contains(local); }

Color Graphic::DrawColor() const {
  Color c = color_ * tint_;
  c.a *= material_alpha_;
  return c;
}

void Graphic::Draw(UiDrawContext& ctx) {
  Color base = DrawColor();
  if (!DrawsOwnEffects()) {
    SceneObject* o = gameObject();
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      // The kind check has to come before the static_cast, which does no checking itself.
      if (!(UiKind::Of(c) & UiKind::kShadow) || !c->isActiveAndEnabled()) continue;
      auto* effect = static_cast<Shadow*>(c);
      // Each effect starts from the graphic's own colour, not from the result of the effect before
      // it.
      Color copy_color = effect->CopyColor(base);
      for (int k = 0; k < effect->CopyCount(); ++k) {
        UiDrawContext copy = ctx.Offset(effect->CopyOffset(k));
        OnDraw(copy, copy_color);
      }
    }
  }
  OnDraw(ctx, base);
}

}  // namespace qv
