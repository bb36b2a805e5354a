/*
 * Shows a sprite by address, blank until it is there. Each new address first withdraws this image
 * from its earlier download, then tries the sprite memory, then asks the manager for the disk copy
 * or the web address; the answer comes back through OnLoadComplete.
 */
#include "services/images/web_image.h"

#include "engine/ui/rect_transform.h"
#include "services/images/web_image_cache_store.h"
#include "services/images/web_image_download_manager.h"

namespace qv {

void WebImage::SetWebSprite(std::optional<std::string_view> address) {
  // The same address again does nothing, even after a failed download; the url has to change
  // before it is requested anew.
  if (address.has_value() == url.has_value() && (!address || *address == *url)) return;
  url = address ? std::optional<std::string>(std::string(*address)) : std::nullopt;
  WebImageDownloadManager* manager = WebImageDownloadManager::Instance();
  // Must come before the new request, or a late answer for the old address would replace the new
  // picture.
  if (manager) manager->ClearDownloadingIfExists(static_cast<IWebSpriteLoading*>(this));
  if (!address || address->empty()) {
    Show(nullptr);
    return;
  }
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  if (auto sprite = store.GetMemoryCacheSprite(*address)) {
    Show(sprite);
    return;
  }
  Show(nullptr);
  if (!manager) return;
  if (auto local = store.GetLocalCacheUrl(*address)) {
    manager->DownLoadFile(*local, static_cast<IWebSpriteLoading*>(this), false);
  } else {
    manager->DownLoadFile(*address, static_cast<IWebSpriteLoading*>(this), true);
  }
}

void WebImage::OnLoadComplete(std::shared_ptr<const Sprite> sprite) { Show(std::move(sprite)); }

void WebImage::Show(std::shared_ptr<const Sprite> sprite) {
  SetSprite(sprite);
  if (!sprite || !aspectFitWidth) return;
  RectTransform* rt = rectTransform();
  const Vector2 native = sprite->NativeSize();
  if (!rt || native.x <= 0) return;
  // Read before the native size overwrites it. A width of 200 with a 400 x 300 sprite gives a
  // height of 200 * 300 / 400 = 150.
  const float width = rt->size().x;
  rt->SetSize(native);
  rt->SetSize({width, width * native.y / native.x});
}

void WebImage::OnDestroy() {
  if (auto* manager = WebImageDownloadManager::Instance()) {
    manager->ClearDownloadingIfExists(static_cast<IWebSpriteLoading*>(this));
  }
  Image::OnDestroy();
}

std::unique_ptr<Component> WebImage::Clone() const {
  // A copy shows the same picture but waits for no download of its own.
  auto copy = CloneByCopy(*this);
  // With the url unset, giving the copy the same address starts a load instead of being skipped as
  // a repeat.
  static_cast<WebImage*>(copy.get())->url.reset();
  return copy;
}

}  // namespace qv
