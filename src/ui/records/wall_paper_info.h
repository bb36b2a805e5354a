#pragma once
// One wallpaper theme: a packaged one (negative id, unlocked by level) or one of the server's list
// (collected in pieces). Progress and the owned flag are read live from the stored preferences the
// wallpaper manager writes, so every view sharing the record sees the same numbers.
#include <memory>
#include <string>

namespace qv {

class JsonNode;

class WallPaperInfo {
 public:
  static constexpr const char* kGotKeyPrefix = "key_theme_got_";
  static constexpr const char* kProgressKeyPrefix = "key_theme_progress_";
  // Packaged pictures live among the sprites under this prefix, followed by the theme's name.
  static constexpr const char* kLocalSpritePrefix = "Sprites/wallpaper_";

  int id = 0;
  bool isLocal = false;      // the picture is packaged
  int maxProgress = 0;       // pieces that complete the theme
  std::string thumbnailUrl;  // packaged theme: its name
  std::string bigPicUrl;     // address of the big picture
  bool isSpecialSource = false;

  // A server theme from one element of the list reply; null when the element is not usable.
  static std::shared_ptr<WallPaperInfo> CreateWithJson(const JsonNode& node);
  static std::shared_ptr<WallPaperInfo> Local(int id, std::string name);

  int currentProgress() const;
  bool IsComplete() const { return currentProgress() >= maxProgress; }
  float completeProgress() const;
  bool isGot() const;
  // The packaged picture's sprite path; empty for a server theme (shown from its address).
  const std::string& Texture() const;

 private:
  mutable std::string texture_;
};

}  // namespace qv
