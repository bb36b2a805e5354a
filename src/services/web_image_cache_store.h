#pragma once
// Where downloaded pictures are kept on disk: one file per address under "Download" in the data
// folder, named by the MD5 of the address. Only the disk paths so far; the memory queues and
// saving join with the picture pipeline.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class WebImageCacheStore {
 public:
  static constexpr const char* CacheFolder = "Download";

  static WebImageCacheStore& Instance();

  // The disk path for the address (the folder is created when missing).
  std::string GetLocalCachePath(std::string_view address) const;
  // "file:///" + the path when a copy is on disk; none otherwise.
  std::optional<std::string> GetLocalCacheUrl(std::string_view address) const;
};

}  // namespace qv
