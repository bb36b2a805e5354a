/*
 * Maps a picture's address to its file in the download folder and tells whether that file exists.
 */
#include "services/web_image_cache_store.h"

#include <filesystem>
#include <system_error>

#include "core/misc_util.h"
#include "engine/atomic_file.h"
#include "engine/data_folder.h"

namespace qv {

WebImageCacheStore& WebImageCacheStore::Instance() {
  static WebImageCacheStore store;
  return store;
}

std::string WebImageCacheStore::GetLocalCachePath(std::string_view address) const {
  const std::string folder = DataFolder::Join(CacheFolder);
  std::error_code ec;
  // The error code overload does not throw; on failure the path is still returned, and the
  // existence check in GetLocalCacheUrl then finds no file.
  std::filesystem::create_directories(folder, ec);
  return folder + "/" + MiscUtil::Md5Sum(address);
}

std::optional<std::string> WebImageCacheStore::GetLocalCacheUrl(std::string_view address) const {
  const std::string path = GetLocalCachePath(address);
  if (!AtomicFile::Exists(path)) return std::nullopt;
  // The path is absolute, so this reads file:////... as the picture loaders expect.
  return "file:///" + path;
}

}  // namespace qv
