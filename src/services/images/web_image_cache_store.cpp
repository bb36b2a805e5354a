/*
 * Keeps recent pictures in two bounded queues and maps web addresses to files in the cache folder.
 * A lookup turns an address into its MD5 path and, when that file exists, into a local url that a
 * download can read. IsLocalCacheUrl is the reverse check, which tells such urls from other local
 * paths.
 */
#include "services/images/web_image_cache_store.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/util/misc_util.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"

namespace qv {

namespace {

constexpr std::string_view kLocalPrefix = "file:///";

// Entries are not checked for duplicates: an address cached twice takes two places. With the limit
// of 50, the 51st entry pushes out the first.
template <class Queue, class T>
void Append(Queue& queue, std::string_view address, T picture) {
  queue.push_back({std::string(address), std::move(picture)});
  while (queue.size() > static_cast<size_t>(WebImageCacheStore::MaxMemoryItems)) {
    queue.pop_front();
  }
}

// Scans from the oldest entry, so of two with the same address the earlier wins until it is
// dropped. The return type is the member's declared type, so the caller gets its own shared
// pointer, which stays valid after the entry is dropped.
template <class Queue>
auto Find(const Queue& queue, std::string_view address) -> decltype(queue.front().Sprite) {
  for (const auto& entry : queue) {
    if (entry.Key == address) return entry.Sprite;
  }
  return nullptr;
}

// Upper-case hex digits are refused, since the names this cache makes are lower-case.
bool IsMd5Name(std::string_view name) {
  return name.size() == 32 && std::all_of(name.begin(), name.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

WebImageCacheStore& WebImageCacheStore::Instance() {
  static WebImageCacheStore store;
  return store;
}

void WebImageCacheStore::CacheTexture2D(std::string_view address,
                                        std::shared_ptr<Texture> texture) {
  Append(textureQueue, address, std::move(texture));
}

void WebImageCacheStore::CacheSprite(std::string_view address,
                                     std::shared_ptr<const Sprite> sprite) {
  Append(spriteQueue, address, std::move(sprite));
}

std::shared_ptr<Texture> WebImageCacheStore::GetMemoryCacheTexture2D(
    std::string_view address) const {
  if (auto found = Find(textureQueue, address)) return found;
  // A picture read from its disk copy is cached under the local url.
  if (auto local = GetLocalCacheUrl(address)) return Find(textureQueue, *local);
  return nullptr;
}

std::shared_ptr<const Sprite> WebImageCacheStore::GetMemoryCacheSprite(
    std::string_view address) const {
  return Find(spriteQueue, address);
}

std::string WebImageCacheStore::GetLocalCachePath(std::string_view address) const {
  const std::string folder = DataFolder::Join(CacheFolder);
  std::error_code ec;
  // A failure is not reported here; it shows when SaveToLocal tries to write. Lookups come through
  // here too, so even asking for a local url creates the folder.
  std::filesystem::create_directories(folder, ec);
  return folder + "/" + MiscUtil::Md5Sum(address);
}

std::optional<std::string> WebImageCacheStore::GetLocalCacheUrl(std::string_view address) const {
  const std::string path = GetLocalCachePath(address);
  if (!AtomicFile::Exists(path)) return std::nullopt;
  // The path is absolute, so this reads file:////... as the picture loaders expect.
  return std::string(kLocalPrefix) + path;
}

void WebImageCacheStore::SaveToLocal(std::string_view address,
                                     std::span<const uint8_t> bytes) const {
  SaveToLocal(address, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WebImageCacheStore::SaveToLocal(std::string_view address, std::string_view bytes) const {
  // An empty file would later count as a disk copy and keep the picture from being fetched again.
  if (bytes.empty() || address.empty()) return;
  std::string error;
  if (!AtomicFile::Write(GetLocalCachePath(address), bytes, &error)) {
    Log::Warning("WebImageCacheStore: could not save picture: " + error);
  }
}

bool WebImageCacheStore::IsLocalCacheUrl(std::string_view address) const {
  if (!address.starts_with(kLocalPrefix)) return false;
  std::filesystem::path path(std::string(address.substr(kLocalPrefix.size())));
  path = path.lexically_normal();
  const std::filesystem::path folder =
      std::filesystem::path(DataFolder::Join(CacheFolder)).lexically_normal();
  return path.parent_path() == folder && IsMd5Name(path.filename().string());
}

void WebImageCacheStore::ClearMemory() {
  textureQueue.clear();
  spriteQueue.clear();
}

}  // namespace qv
