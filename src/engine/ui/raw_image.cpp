#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace qv {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  rt->SetSize({texture_->width() * uv_rect_.width, texture_->height() * uv_rect_.height});
}

void RawImage::OnDraw(UiDrawContext& ctx, Color color) {
  if (!texture_) return;
  TextureDraw cmd;
  cmd.texture = texture_.get();
  cmd.color = color.WithAlpha(color.a * ctx.alpha);
  if (cmd.color.a <= 0) return;
  ctx.PlaceTexture(DrawRect(), cmd);
  // The device's uv origin is the texture's top-left; ours is the bottom-left.
  const Rect& uv = uv_rect_;
  cmd.uvRect = Rect(uv.x, 1 - uv.y - uv.height, uv.width, uv.height);
  ctx.sink->DrawTexture(cmd);
}

}  // namespace qv
