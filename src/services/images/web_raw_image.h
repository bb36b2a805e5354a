#pragma once
// A raw image that shows a picture given by its web address: from memory, from its disk copy or
// from the web, reporting each outcome through an optional completion callback.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/raw_image.h"
#include "services/images/web_image_loading.h"

namespace qv {

class WebRawImage : public RawImage, public IWebTextureLoading {
 public:
  void SetWebSprite(std::string_view address, std::function<void(bool)> onComplete);
  void SetWebSprite(std::string_view address);

  void OnLoadComplete(std::shared_ptr<Texture> texture) override;
  void OnLoadFail() override;

  void ResetUrl() { url.clear(); }
  bool IsSameUrl(std::string_view address) const { return !url.empty() && url == address; }
  void SetAspectFitWidth(bool on) { aspectFitWidth = on; }
  const std::string& Url() const { return url; }
  bool IsInRequest() const { return isInRequest; }

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void Show(std::shared_ptr<Texture> texture);
  void Tell(bool shown) const;

  std::string url;
  bool isInRequest = false;
  bool aspectFitWidth = false;
  std::function<void(bool)> onDownloadComplete;
};

}  // namespace qv
