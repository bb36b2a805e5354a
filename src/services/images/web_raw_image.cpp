/*
 * Shows a texture by address and reports the outcome to the callback. Memory is tried first, then
 * the manager is asked for the disk copy or the web address, and its answer arrives in
 * OnLoadComplete or OnLoadFail. The previous picture stays visible while a download runs.
 */
#include "services/images/web_raw_image.h"

#include "engine/ui/rect_transform.h"
#include "services/images/web_image_cache_store.h"
#include "services/images/web_image_download_manager.h"

namespace qv {

void WebRawImage::SetWebSprite(std::string_view address, std::function<void(bool)> onComplete) {
  // Stored before the address is handled, because a memory hit answers within the call and must
  // reach the new callback. An empty function removes the old one.
  onDownloadComplete = std::move(onComplete);
  SetWebSprite(address);
}

void WebRawImage::SetWebSprite(std::string_view address) {
  if (address == url) {
    if (!isInRequest) Tell(true);
    return;
  }
  url = std::string(address);
  isInRequest = true;
  WebImageDownloadManager* manager = WebImageDownloadManager::Instance();
  // Withdraws from the earlier download first, so its late answer cannot be taken for the new
  // address.
  if (manager) manager->ClearDownloadingIfExists(static_cast<IWebTextureLoading*>(this));
  if (address.empty()) {
    Show(nullptr);
    Tell(false);
    return;
  }
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  if (auto texture = store.GetMemoryCacheTexture2D(address)) {
    Show(texture);
    Tell(true);
    return;
  }
  if (!manager) {
    // No downloader in this scene: nothing can arrive later, so answer now.
    isInRequest = false;
    Tell(false);
    return;
  }
  if (auto local = store.GetLocalCacheUrl(address)) {
    manager->DownLoadFile(*local, static_cast<IWebTextureLoading*>(this), false);
  } else {
    manager->DownLoadFile(address, static_cast<IWebTextureLoading*>(this), true);
  }
}

void WebRawImage::OnLoadComplete(std::shared_ptr<Texture> texture) {
  // Cleared before Tell, so a callback that sets another address does not have its new request
  // flag wiped afterwards.
  isInRequest = false;
  const bool shown = texture != nullptr;
  // A reply without a picture leaves the current texture in place and is reported as false.
  if (shown) Show(std::move(texture));
  Tell(shown);
}

void WebRawImage::OnLoadFail() {
  isInRequest = false;
  Tell(false);
}

void WebRawImage::Show(std::shared_ptr<Texture> texture) {
  SetTexture(texture);
  if (!texture || !aspectFitWidth) return;
  RectTransform* rt = rectTransform();
  if (!rt || texture->width() <= 0) return;
  // Taken before the texture's own size is set. The product is a float, so no integer division
  // cuts it: width 300 with a 400 x 200 texture gives height 150.
  const float width = rt->size().x;
  rt->SetSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  rt->SetSize({width, width * texture->height() / texture->width()});
}

void WebRawImage::Tell(bool shown) const {
  if (onDownloadComplete) onDownloadComplete(shown);
}

void WebRawImage::OnDestroy() {
  if (auto* manager = WebImageDownloadManager::Instance()) {
    // The task holds a plain pointer to this component, so it must be taken off before the
    // component goes away.
    manager->ClearDownloadingIfExists(static_cast<IWebTextureLoading*>(this));
  }
  RawImage::OnDestroy();
}

std::unique_ptr<Component> WebRawImage::Clone() const {
  // A copy shows the same picture but waits for no download of its own.
  auto copy = CloneByCopy(*this);
  auto* image = static_cast<WebRawImage*>(copy.get());
  image->url.clear();
  image->isInRequest = false;
  // The callback was given for the original; kept in the copy, it would also report the copy's
  // loads.
  image->onDownloadComplete = nullptr;
  return copy;
}

}  // namespace qv
