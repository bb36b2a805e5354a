/*
 * Reads packaged pictures by name and keeps the bytes of the latest game-scene one in memory.
 * GetTexture answers from that held copy when it can, otherwise it reads the file or its fallback
 * and replaces the copy. Wallpapers are decoded on each request and are not held.
 */
#include "levels/story_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/render/sprite.h"
#include "engine/storage/resources.h"

namespace qv {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::unique_ptr<StoryManager>& Slot() {
  static std::unique_ptr<StoryManager> instance;
  return instance;
}

}  // namespace

StoryManager& StoryManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<StoryManager>();
  return *Slot();
}

void StoryManager::ResetInstance() { Slot().reset(); }

Task StoryManager::LoadAssetsAsync() { co_await NextFrame(); }

StoryManager::Bytes StoryManager::GetTexture(std::string_view name, std::string_view fallback) {
  if (held_ && SameIgnoringCase(heldName_, name)) return held_;
  std::string loaded(name);
  std::optional<std::vector<uint8_t>> bytes = Resources::Bytes(kGameScenePath + loaded);
  if (!bytes && !fallback.empty()) {
    loaded = std::string(fallback);
    bytes = Resources::Bytes(kGameScenePath + loaded);
  }
  ++loads_;
  // Drops only this object's share: callers still holding the earlier bytes keep them alive.
  held_.reset();
  heldName_.clear();
  if (!bytes) return nullptr;
  held_ = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  // The name of the file actually read, so a fallback picture is held under the fallback's name.
  heldName_ = loaded;
  return held_;
}

std::shared_ptr<Texture> StoryManager::GetSpecialWallpaper(std::string_view name) {
  std::optional<std::vector<uint8_t>> bytes =
      Resources::Bytes(std::string(kSpecialWallpaperPath) + std::string(name));
  if (!bytes || bytes->empty()) return nullptr;
  return Texture::Decode(bytes->data(), bytes->size());
}

}  // namespace qv
