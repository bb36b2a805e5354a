/*
 * Remembers requested addresses in a set, so repeats count once.
 */
#include "services/web_image_download_manager.h"

namespace qv {

void WebImageDownloadManager::DownLoadFile(std::string_view address, bool /*saveToDisk*/) {
  if (address.empty()) return;
  downloads_.emplace(address);
}

}  // namespace qv
