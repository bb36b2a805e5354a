/*
 * Checks which difficulty values apply at a given level: the built-in tables, and the remote items
 * that replace them inside their level range. The lookups take no level argument but read the
 * current one from the LevelController singleton, so a test sets it first. The remote text comes
 * from the fixture's bridge, and changing it there changes the next result. The last test writes a
 * tolerance record, restarts and reads it back.
 */
#include "levels/difficulty_config.h"

#include <gtest/gtest.h>

#include "core/storage/cache_util.h"
#include "levels/level_controller.h"
#include "levels/level_fixture.h"
#include "levels/user_tolerance_record.h"

namespace qv {
namespace {

using testing_levels::LevelsFixture;
using DifficultyConfigTest = LevelsFixture;

void AtLevel(int level) { LevelController::Instance().CurrentLevel = level; }

TEST_F(DifficultyConfigTest, DefaultTablesByLevel) {
  // Rows sit on both sides of a band's edge where it matters: level 200 still gives 22 and 3,
  // while 201 gives 24 and 4. The deltas change at other levels than the base does: 1 and 5 share
  // 12 and 2 but differ in their lists. Level 10000001 gives the same values as level 1.
  struct Case {
    int level;
    float base;
    float step;
    std::vector<int> deltas;
  } cases[] = {
      {1, 12, 2, {1, 2, 3}},   {5, 12, 2, {1, 2}},          {6, 12, 2, {1, 2}},
      {11, 15, 2, {1, 2}},     {21, 18, 3, {1, 2, 3}},      {100, 20, 3, {1, 2, 3}},
      {200, 22, 3, {1, 2, 3}}, {201, 24, 4, {1, 2, 3}},     {500, 24, 4, {1, 2, 3}},
      {501, 26, 4, {1, 3, 4}}, {1001, 26, 4, {1, 2, 3, 5}}, {10000001, 12, 2, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    AtLevel(c.level);
    EXPECT_EQ(DifficultyConfig::GetDefaultMinDifficultyBase(), c.base) << c.level;
    EXPECT_EQ(DifficultyConfig::GetDefaultDifficultyBaseDelta(), c.step) << c.level;
    EXPECT_EQ(DifficultyConfig::GetDefaultRandomDifficultyDeltaList(), c.deltas) << c.level;
  }
}

TEST_F(DifficultyConfigTest, RemoteConfigurationItemsApplyInsideTheirRange) {
  // The two ranges overlap from 15 to 20, and the second item has an empty delta list, so both the
  // choice between items and the fallback outside them can be seen.
  bridge_->level_config = R"({"id": 3, "minError": 1.5, "minRatio": 0.2, "maxRatio": 0.8,
      "data": [{"level_from": 10, "level_to": 20, "step": 2.5, "min_diff": 30.9, "range": [4, 5]},
               {"level_from": 15, "level_to": 40, "step": 7, "min_diff": 1, "range": []}]})";
  std::optional<LevelConfig> config = DifficultyConfig::GetLevelConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(DifficultyConfig::GetLevelConfigTestType(), 3);
  EXPECT_FLOAT_EQ(config->MinErrorCnt, 1.5f);
  ASSERT_EQ(config->Items.size(), 2u);
  // Step and minimum lose their fraction rather than being rounded: 2.5 becomes 2 and 30.9 becomes
  // 30, not 31. The error count above keeps its 1.5.
  EXPECT_EQ(config->Items[0].DifficultyStep, 2.0f);
  EXPECT_EQ(config->Items[0].MinDifficultyBase, 30.0f);

  AtLevel(15);  // both items hold 15: the first wins
  EXPECT_EQ(config->GetCurrentDifficultyStep(), 2.0f);
  EXPECT_EQ(config->GetCurrentMinDifficulty(), 30.0f);
  EXPECT_EQ(config->GetCurrentRandomDifficultyDeltaList(), (std::vector<int>{4, 5}));
  EXPECT_EQ(DifficultyConfig::GetRandomDifficultyDeltaList(), (std::vector<int>{4, 5}));
  // Level 21 is past the first item's end at 20, so only the second item, 15 to 40, holds it.
  AtLevel(21);
  EXPECT_EQ(config->GetCurrentDifficultyStep(), 7.0f);
  AtLevel(41);  // no item: the defaults
  EXPECT_EQ(config->GetCurrentMinDifficulty(), DifficultyConfig::GetDefaultMinDifficultyBase());
  EXPECT_EQ(config->GetCurrentDifficultyStep(), 3.0f);
  // Outside the ranges the configuration itself returns no list; the static getter on the next
  // line is what puts the default in its place.
  EXPECT_FALSE(config->GetCurrentRandomDifficultyDeltaList());
  EXPECT_EQ(DifficultyConfig::GetRandomDifficultyDeltaList(), (std::vector<int>{1, 2, 3}));

  // Text that can't be read as a configuration gives no value at all, and the test type then reads
  // 0.
  for (const char* text : {"", "not json"}) {
    bridge_->level_config = text;
    EXPECT_FALSE(DifficultyConfig::GetLevelConfig()) << text;
    EXPECT_EQ(DifficultyConfig::GetLevelConfigTestType(), 0);
  }
  EXPECT_FALSE(DifficultyConfig::ShouldShowVideoChest());
  bridge_->ad_chest_type = 2;
  EXPECT_TRUE(DifficultyConfig::ShouldShowVideoChest());
}

TEST_F(DifficultyConfigTest, ToleranceRecordSurvivesARestart) {
  UserToleranceRecord record;
  UserToleranceItem item;
  item.Level = 12;
  item.Difficulty = 18.5f;
  item.ErrorCount = 3;
  // A new item starts as valid, so false is the value that shows the field was really stored; a
  // lost field would come back as true.
  item.IsRecordValid = false;
  record.Items.push_back(item);
  record.Count = 1;
  RequestLevelDifficultyRecord request;
  request.Level = 12;
  request.Words = {"CAT"};
  record.requestRecords.push_back(request);
  ASSERT_TRUE(CacheUtil::Save(record, UserToleranceRecord::kFileName));
  // The record must be saved before the restart, so that what is loaded afterwards comes from
  // storage and not from the objects above.
  Restart();
  auto loaded = CacheUtil::Load<UserToleranceRecord>(UserToleranceRecord::kFileName);
  ASSERT_TRUE(loaded.value);
  ASSERT_EQ(loaded.value->Items.size(), 1u);
  EXPECT_EQ(loaded.value->Items[0].Level, 12);
  EXPECT_FLOAT_EQ(loaded.value->Items[0].Difficulty, 18.5f);
  EXPECT_FALSE(loaded.value->Items[0].IsRecordValid);
  EXPECT_EQ(loaded.value->requestRecords[0].Words, std::vector<std::string>{"CAT"});
  // A new item counts as valid until the tracker says otherwise.
  EXPECT_TRUE(UserToleranceItem{}.IsRecordValid);
}

}  // namespace
}  // namespace qv
