#pragma once
// Fetches web pictures, one download per address shared by every listener waiting for it. Lives
// on the master object; downloads run as tasks on this component and end with it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/objects/mono_singleton.h"
#include "services/images/image_download_task.h"
#include "services/images/web_image_loading.h"

namespace qv {

class WebImageDownloadManager : public MonoSingleton<WebImageDownloadManager> {
 public:
  void Awake() override;

  // Joins the download of the address when one runs (this call's saveToDisk is then ignored),
  // otherwise starts one. A null listener just fetches the picture into the caches (preloading).
  void DownLoadFile(std::string_view address, IWebTextureLoading* listener, bool saveToDisk);
  void DownLoadFile(std::string_view address, IWebSpriteLoading* listener, bool saveToDisk);
  void DownLoadFile(std::string_view address, bool saveToDisk) {
    DownLoadFile(address, static_cast<IWebTextureLoading*>(nullptr), saveToDisk);
  }

  // Takes the listener off the first download that holds it; the download goes on.
  void ClearDownloadingIfExists(IWebTextureLoading* listener);
  void ClearDownloadingIfExists(IWebSpriteLoading* listener);

  bool IsRequested(std::string_view address) const {
    return downloads.count(std::string(address)) > 0;
  }
  size_t DownloadCount() const { return downloads.size(); }

  std::unique_ptr<Component> Clone() const override;

 private:
  template <class L>
  void Start(std::string_view address, L* listener, bool saveToDisk);

  std::map<std::string, std::shared_ptr<ImageDownloadTask>, std::less<>> downloads;
};

}  // namespace qv
