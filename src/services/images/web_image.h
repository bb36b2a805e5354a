#pragma once
// An image that shows a sprite given by its web address: from memory or by a (shared) download,
// which reads the disk copy when one exists.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "services/images/web_image_loading.h"

namespace qv {

class WebImage : public Image, public IWebSpriteLoading {
 public:
  void SetWebSprite(std::optional<std::string_view> address);

  void OnLoadComplete(std::shared_ptr<const Sprite> sprite) override;
  void OnLoadFail() override {}

  void SetAspectFitWidth(bool on) { aspectFitWidth = on; }
  const std::optional<std::string>& Url() const { return url; }

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void Show(std::shared_ptr<const Sprite> sprite);

  std::optional<std::string> url;
  bool aspectFitWidth = false;
};

}  // namespace qv
