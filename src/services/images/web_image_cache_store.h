#pragma once
// Pictures that came from the web: the last ones in memory (two first-in first-out queues, one of
// textures and one of sprites) and every downloaded one on disk under "Download" in the data
// folder, one file per address named by the MD5 of the address, holding the bytes as received.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace qv {

// One memory cache entry: the address the picture was loaded from and the picture.
template <class T>
struct WebImageCache {
  std::string Key;
  T Sprite;
};

class WebImageCacheStore {
 public:
  static constexpr const char* CacheFolder = "Download";
  static constexpr int MaxMemoryItems = 50;

  static WebImageCacheStore& Instance();

  // Appends an entry, dropping the oldest once a queue holds more than MaxMemoryItems.
  void CacheTexture2D(std::string_view address, std::shared_ptr<Texture> texture);
  void CacheSprite(std::string_view address, std::shared_ptr<const Sprite> sprite);
  // Oldest entry under the address; then under the address's local url when a disk copy exists.
  std::shared_ptr<Texture> GetMemoryCacheTexture2D(std::string_view address) const;
  // Oldest entry under exactly this address (the local url is not tried).
  std::shared_ptr<const Sprite> GetMemoryCacheSprite(std::string_view address) const;

  // The disk path for the address (the folder is created when missing).
  std::string GetLocalCachePath(std::string_view address) const;
  // "file:///" + the path when a copy is on disk; none otherwise.
  std::optional<std::string> GetLocalCacheUrl(std::string_view address) const;
  // Writes the bytes as the address's disk copy; nothing for empty bytes or an empty address.
  void SaveToLocal(std::string_view address, std::span<const uint8_t> bytes) const;
  void SaveToLocal(std::string_view address, std::string_view bytes) const;

  // True for a url that our cache built: "file:///" + a MD5-named file in the cache folder. Only
  // such local addresses may be fetched; every other address must be http or https.
  bool IsLocalCacheUrl(std::string_view address) const;

  // Empties both memory queues (for tests and a full reset; disk copies stay).
  void ClearMemory();
  size_t TextureCount() const { return textureQueue.size(); }
  size_t SpriteCount() const { return spriteQueue.size(); }

 private:
  std::deque<WebImageCache<std::shared_ptr<Texture>>> textureQueue;
  std::deque<WebImageCache<std::shared_ptr<const Sprite>>> spriteQueue;
};

}  // namespace qv
