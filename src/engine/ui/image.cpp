/*
 * Turns the stored sprite, type and fill settings into one draw command, and reports to layout the
 * size the sprite asks for. Drawing and measuring read the fields afresh on each call, so the
 * setters just store a value and signal the change. Aspect fitting happens in DrawRect, and OnDraw
 * places the command with the rect it returns.
 */
#include "engine/ui/image.h"

#include "engine/render/sprite_cache.h"
#include "engine/scene/picture_epoch.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void Image::SetSpritePath(std::string_view path) {
  sprite_ = SpriteCache::GetOrEmpty(path);
  // The preferred size comes from the sprite, so a new one can change the layout.
  LayoutRebuilder::MarkDirty();
}

void Image::SetFillAmount(float a) {
  a = Clamp01(a);
  // Compared after clamping, so setting 1.5 on a full image does not bump the epoch.
  if (a == fill_amount_) return;
  fill_amount_ = a;
  PictureEpoch::Bump();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_ || !sprite_->IsValid()) return;
  rt->SetSize(sprite_->NativeSize());
}

Rect Image::DrawRect() const {
  Rect r = Graphic::DrawRect();
  if (!preserve_aspect_ || !sprite_ || !sprite_->IsValid() || type_ == Type::kSliced) return r;
  Vector2 native = sprite_->NativeSize();
  if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  RectTransform* rt = rectTransform();
  Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
  float sprite_aspect = native.x / native.y;
  // A 200x100 sprite in a 100x100 rect has aspect 2 against 1: the height becomes 50, and a pivot
  // y of 0.5 shifts y by 25.
  if (sprite_aspect > r.width / r.height) {
    float h = r.width / sprite_aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * sprite_aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

float Image::preferredWidth() const {
  if (!sprite_ || !sprite_->IsValid()) return 0;
  if (type_ == Type::kSliced) {
    // With 50 pixels per unit k is 2, so borders of 10 and 10 ask for 40 at multiplier 1.
    float k = sprite_->pixelsPerUnit > 0 ? 100.f / sprite_->pixelsPerUnit : 1.f;
    return (sprite_->border.left + sprite_->border.right) * k / ppu_multiplier_;
  }
  return sprite_->NativeSize().x;
}

float Image::preferredHeight() const {
  if (!sprite_ || !sprite_->IsValid()) return 0;
  if (type_ == Type::kSliced) {
    float k = sprite_->pixelsPerUnit > 0 ? 100.f / sprite_->pixelsPerUnit : 1.f;
    return (sprite_->border.top + sprite_->border.bottom) * k / ppu_multiplier_;
  }
  return sprite_->NativeSize().y;
}

void Image::OnDraw(UiDrawContext& ctx, Color color) {
  if (sprite_ && !sprite_->IsValid()) return;  // missing sprite: nothing, not a white box
  if (type_ == Type::kFilled && fill_amount_ <= 0) return;
  ImageDraw cmd;
  cmd.sprite = sprite_.get();
  cmd.color = color.WithAlpha(color.a * ctx.alpha);
  if (cmd.color.a <= 0) return;
  ctx.PlaceImage(DrawRect(), cmd);
  cmd.type = type_;
  cmd.fillCenter = fill_center_;
  cmd.pixelsPerUnitMultiplier = ppu_multiplier_;
  cmd.fillMethod = fill_method_;
  cmd.fillAmount = fill_amount_;
  cmd.fillOrigin = fill_origin_;
  cmd.fillClockwise = fill_clockwise_;
  ctx.sink->DrawImage(cmd);
}

}  // namespace qv
