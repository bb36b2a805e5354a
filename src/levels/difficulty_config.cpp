/*
 * Picks difficulty numbers for the current level, from the platform's JSON configuration or from
 * built-in tables. GetLevelConfig fetches and parses the text afresh on each call, and the
 * LevelConfig getters then search its items for the current level. Where no item matches, the step
 * and minimum getters use the defaults, while GetCurrentRandomDifficultyDeltaList returns nothing
 * and leaves the fallback to its caller.
 */
#include "levels/difficulty_config.h"

#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"

namespace qv {

namespace {
// Upper end of the open-ended rows; a level above it matches none of them and gets the final
// return value.
constexpr int kTop = 10000000;
int Current() { return LevelController::Instance().CurrentLevel; }
}  // namespace

std::optional<LevelConfig> LevelConfig::ParseJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  JsonNode node = JsonNode::Parse(text);
  if (node.IsMissing()) return std::nullopt;
  LevelConfig config;
  config.id = node["id"].AsInt();
  config.MinErrorCnt = node["minError"].AsFloat();
  config.ErrorCntMinRatio = node["minRatio"].AsFloat();
  config.ErrorCntMaxRatio = node["maxRatio"].AsFloat();
  for (const JsonNode& d : node["data"].Items()) {
    LevelConfigItem item;
    item.StartLevel = d["level_from"].AsInt();
    item.EndLevel = d["level_to"].AsInt();
    item.DifficultyStep = static_cast<float>(d["step"].AsInt());
    item.MinDifficultyBase = static_cast<float>(d["min_diff"].AsInt());
    for (const JsonNode& r : d["range"].Items()) item.DifficultyRanges.push_back(r.AsInt());
    config.Items.push_back(std::move(item));
  }
  return config;
}

const LevelConfigItem* LevelConfig::CurrentItem() const {
  // Items are tried in configuration order, so where two ranges overlap the earlier one wins.
  for (const LevelConfigItem& item : Items) {
    if (DifficultyConfig::IsLevelInRange(item.StartLevel, item.EndLevel)) return &item;
  }
  return nullptr;
}

float LevelConfig::GetCurrentDifficultyStep() const {
  const LevelConfigItem* item = CurrentItem();
  return item ? item->DifficultyStep : DifficultyConfig::GetDefaultDifficultyBaseDelta();
}

float LevelConfig::GetCurrentMinDifficulty() const {
  const LevelConfigItem* item = CurrentItem();
  return item ? item->MinDifficultyBase : DifficultyConfig::GetDefaultMinDifficultyBase();
}

std::optional<std::vector<int>> LevelConfig::GetCurrentRandomDifficultyDeltaList() const {
  const LevelConfigItem* item = CurrentItem();
  if (!item) return std::nullopt;
  return item->DifficultyRanges;
}

bool DifficultyConfig::IsLevelInRange(int from, int to) {
  const int level = Current();
  return from <= level && level <= to;
}

float DifficultyConfig::GetDefaultMinDifficultyBase() {
  struct Row {
    int from, to;
    float base;
  };
  static constexpr Row kRows[] = {{6, 10, 12},    {11, 20, 15},   {21, 50, 18},   {51, 100, 20},
                                  {101, 200, 22}, {201, 500, 24}, {501, kTop, 26}};
  // Level 57 falls in 51 to 100 and gives 20; levels below 6 match no row and give 12.
  for (const Row& r : kRows) {
    if (IsLevelInRange(r.from, r.to)) return r.base;
  }
  return 12;
}

float DifficultyConfig::GetDefaultDifficultyBaseDelta() {
  if (IsLevelInRange(5, 20)) return 2;
  if (IsLevelInRange(21, 200)) return 3;
  if (IsLevelInRange(201, kTop)) return 4;
  return 2;
}

std::vector<int> DifficultyConfig::GetDefaultRandomDifficultyDeltaList() {
  if (IsLevelInRange(5, 20)) return {1, 2};
  if (IsLevelInRange(21, 500)) return {1, 2, 3};
  if (IsLevelInRange(501, 1000)) return {1, 3, 4};
  if (IsLevelInRange(1001, kTop)) return {1, 2, 3, 5};
  // Reached by levels below 5, which therefore draw from a wider list than levels 5 to 20.
  return {1, 2, 3};
}

std::string DifficultyConfig::GetLevelConfigString() {
  // Without a platform the text is empty, which ParseJson turns into no configuration.
  return AppGlobals::PlatformAPI ? AppGlobals::PlatformAPI->GetLevelConfig() : std::string();
}

std::optional<LevelConfig> DifficultyConfig::GetLevelConfig() {
  return LevelConfig::ParseJson(GetLevelConfigString());
}

int DifficultyConfig::GetLevelConfigTestType() {
  std::optional<LevelConfig> config = GetLevelConfig();
  // 0 stands for no configuration, so a configuration whose id is 0 looks the same to callers.
  return config ? config->id : 0;
}

std::vector<int> DifficultyConfig::GetRandomDifficultyDeltaList() {
  if (std::optional<LevelConfig> config = GetLevelConfig()) {
    // The item points into the local config, so its list is copied out before config is destroyed.
    // An item with an empty list returns that empty list, not the default.
    if (const LevelConfigItem* item = config->CurrentItem()) return item->DifficultyRanges;
  }
  return GetDefaultRandomDifficultyDeltaList();
}

bool DifficultyConfig::ShouldShowVideoChest() {
  return AppGlobals::PlatformAPI && AppGlobals::PlatformAPI->GetAdChestTestType() == 2;
}

}  // namespace qv
