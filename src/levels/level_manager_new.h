#pragma once
// Finds the main-mode level at an order position. The packaged indexes "Travel/index" (standard
// set) and "Travel/index2" (alternative set) map positions to a level id and the number of the
// pack "Travel/<n>" that holds it; they are read in windows of 200 positions, and a pack is read
// afresh for every level asked for. Packaged tables pass through GetReContent before parsing.
//
// Also keeps the level list carried by the player's cloud copy ("key_rqlinf").
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/misc_level_ref.h"
#include "levels/word_level_info.h"

namespace qv {

class LevelManagerNew {
 public:
  static constexpr const char* kIndexPath = "Travel/index";
  static constexpr const char* kAlternativeIndexPath = "Travel/index2";
  static constexpr const char* kPackPrefix = "Travel/";
  static constexpr const char* kCachedLevelsKey = "key_rqlinf";
  static constexpr int kWindow = 200;

  static LevelManagerNew& Instance();
  static void ResetInstance();

  // The alternative set: the remote switch at level 5 and above, or any purchaser.
  static bool ShouldHDLEnable();
  // Trimmed text as UTF-16LE bytes, less the first byte when it is 1 and the first two otherwise,
  // read as UTF-8.
  static std::string GetReContent(std::string_view text);

  // Start-up: the windows of both indexes at the highest available level.
  void OnInit();

  // A new level object for the position, or null (logged) when the index, the pack or the level
  // is missing or unreadable.
  std::shared_ptr<WordLevelInfo> GetLevelInfoByOrder(int order);

  // Takes the cloud copy's level list when it is a JSON array of readable levels with ids of 1
  // and up; otherwise nothing changes.
  void UpdateLocalCachedLevelInfos(std::string_view text);
  std::string GetCachedRequestedLevelInfoConfig() const;
  const std::vector<std::shared_ptr<WordLevelInfo>>& CachedRequestedLevels() const {
    return cachedLevels_;
  }

  // Reads positions start..start+200 (bounded by the total level count) of an index into the
  // map, keeping entries already there; -1 starts at the highest available level.
  void ReadIndexWindow(const char* path, std::map<int, MiscLevelRef>& map, int start);

  const std::map<int, MiscLevelRef>& StandardIndex() const { return standard_; }
  const std::map<int, MiscLevelRef>& AlternativeIndex() const { return alternative_; }

  // Reads and decodes a packaged table; nothing when the resource is missing.
  static std::optional<std::string> LoadPackagedJson(const std::string& path);

 private:
  std::map<int, MiscLevelRef> standard_;
  std::map<int, MiscLevelRef> alternative_;
  std::vector<std::shared_ptr<WordLevelInfo>> cachedLevels_;
};

}  // namespace qv
