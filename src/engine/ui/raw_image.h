#pragma once
// A texture drawn into the object's rect through a uv rectangle. uvRect is normalised with the
// origin at the texture's bottom-left, y up (the UI convention); (0, 0, 1, 1) is the whole texture.
// Without a texture nothing is drawn.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/scene/picture_epoch.h"
#include "engine/ui/graphic.h"

namespace qv {

class RawImage : public Graphic {
 public:
  bool DrawsFromStateOnly() const override { return true; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) {
    PictureEpoch::Bump();
    texture_ = std::move(texture);
  }
  Rect uvRect() const { return uv_rect_; }
  void SetUvRect(Rect r) {
    PictureEpoch::Bump();
    uv_rect_ = r;
  }
  // Rect size = texture size scaled by the uv rect.
  void SetNativeSize();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void OnDraw(UiDrawContext& ctx, Color color) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uv_rect_{0, 0, 1, 1};
};

}  // namespace qv
