#pragma once
// Difficulty settings of the main levels: the default tables by level range, and the level
// configuration the remote configuration may supply. Ranges are inclusive and are tested against
// the level controller's current level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct LevelConfigItem {
  int StartLevel = 0;
  int EndLevel = 0;
  float DifficultyStep = 0;
  float MinDifficultyBase = 0;
  std::vector<int> DifficultyRanges;
};

class LevelConfig {
 public:
  int id = 0;
  float MinErrorCnt = 0;
  float ErrorCntMinRatio = 0;
  float ErrorCntMaxRatio = 0;
  std::vector<LevelConfigItem> Items;

  // Nothing for an empty text or one that is not JSON. "step" and "min_diff" read as integers.
  static std::optional<LevelConfig> ParseJson(std::string_view text);

  float GetCurrentDifficultyStep() const;
  float GetCurrentMinDifficulty() const;
  std::optional<std::vector<int>> GetCurrentRandomDifficultyDeltaList() const;
  // The first item whose range holds the current level, or null.
  const LevelConfigItem* CurrentItem() const;
};

class DifficultyConfig {
 public:
  static float GetDefaultMinDifficultyBase();
  static float GetDefaultDifficultyBaseDelta();
  static std::vector<int> GetDefaultRandomDifficultyDeltaList();
  static bool IsLevelInRange(int from, int to);

  static std::string GetLevelConfigString();
  static std::optional<LevelConfig> GetLevelConfig();
  static int GetLevelConfigTestType();
  static std::vector<int> GetRandomDifficultyDeltaList();
  static bool ShouldShowVideoChest();
};

}  // namespace qv
