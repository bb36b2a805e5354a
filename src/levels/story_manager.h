#pragma once
// The packaged background pictures: the game scene's backgrounds ("Scenes/Game/<name>", the home
// background's live and fallback pictures among them) and the special wallpapers
// ("Textures/Bg/<name>"). The picture of the last background asked for is held, so asking again
// for the same name (letter case aside) reads no file. Start-up waits for LoadAssetsAsync before
// it announces "startupReady"; there is nothing to preload, so the task only lasts a frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/task.h"

namespace qv {

class Texture;

class StoryManager {
 public:
  static constexpr const char* kGameScenePath = "Scenes/Game/";
  static constexpr const char* kSpecialWallpaperPath = "Textures/Bg/";

  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  static StoryManager& Instance();
  // A fresh run (tests): nothing held, the picture cache empty.
  static void ResetInstance();

  static Task LoadAssetsAsync();

  // The packaged bytes of the game-scene picture `name`, or of `fallback` when that is missing;
  // nothing when neither is packaged.
  Bytes GetTexture(std::string_view name, std::string_view fallback);
  // The special wallpaper `name` decoded; nothing when it is missing or not a picture.
  std::shared_ptr<Texture> GetSpecialWallpaper(std::string_view name);

  // Decoded pictures by name, shared by the pages' backgrounds.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> localCache;

  // How many files GetTexture has read (the held picture spares a read).
  int loads() const { return loads_; }

 private:
  std::string heldName_;
  Bytes held_;
  int loads_ = 0;
};

}  // namespace qv
