#pragma once
// Job titles earned with the stars of the main levels: the title ladder and the expected star
// totals come from packaged tables (a hard ladder applies with the hard level set), the current
// title follows the player's stars, and a player past the last row gets one more level of the
// last title for every 3000 stars beyond it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class JsonNode;

class TitleInfo {
 public:
  int id = 0;
  std::string Name;
  int Level = 0;
  int Star2Next = 0;
  int TotalStar2Next = 0;
  int CurrentStar = 0;
  std::string Picture;
  int LevelCount = 0;
  int StartLevel = 0;
  bool IsNewTitle = false;
};

class TitleManager {
 public:
  static constexpr const char* kTitlePath = "Title/title_config";
  static constexpr const char* kHardTitlePath = "Title/title_config_hard";
  static constexpr const char* kStarPath = "Title/star";
  static constexpr const char* kHardStarPath = "Title/star_hard";
  static constexpr int DefaultPictureId = 18;
  static constexpr int kExtensionStars = 3000;
  static constexpr int kExtensionLevels = 250;

  static void Init() { Update(); }
  static void Update();
  static std::shared_ptr<TitleInfo> CurrentTitle();
  static std::shared_ptr<TitleInfo> NextTitle();
  static const std::vector<std::shared_ptr<TitleInfo>>& GteAllTitleItems();
  static int GetCurrentTotalStar();
  // Sprite paths; a picture that is not packaged falls back to the default one.
  static std::string GetCurrentTitlePicture();
  static std::string GetUpgradeToPicture();
  static std::string GetUpgradeToPicture(const TitleInfo& title);

  // Table texts (already decoded) in place of the packaged ones, for tests; clears the run's
  // extension rows.
  static void LoadTablesFrom(std::string_view titles, std::string_view hardTitles,
                             std::string_view stars, std::string_view hardStars);
  static void Reset();

  static void LoadTitleTable(std::string_view json, std::vector<std::shared_ptr<TitleInfo>>& list);
  static void LoadStarTable(std::string_view json, std::map<std::string, int>& map);
};

}  // namespace qv
