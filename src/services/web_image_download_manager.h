#pragma once
// Fetches web pictures into the caches, one download per address. Lives on the master object.
//
// Only the request side so far: the transfer itself joins with the picture pipeline, so an
// address asked for is only remembered.
#include <set>
#include <string>
#include <string_view>

#include "core/mono_singleton.h"

namespace qv {

class WebImageDownloadManager : public MonoSingleton<WebImageDownloadManager> {
 public:
  // A download of the address with no listener (preloading); saveToDisk writes the file.
  void DownLoadFile(std::string_view address, bool saveToDisk);
  bool IsRequested(std::string_view address) const {
    return downloads_.count(std::string(address));
  }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  std::set<std::string> downloads_;
};

}  // namespace qv
