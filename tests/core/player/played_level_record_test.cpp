/*
 * Reads played-level records from JSON and shows that Check turns an absent or null id list into
 * an empty one, while stored ids, their order and the difficulty stay as they were.
 */
#include "core/player/played_level_record.h"

#include <gtest/gtest.h>

#include "engine/data/json_record.h"

namespace qv {
namespace {

TEST(PlayedLevelRecordTest, CheckGivesAMissingListAndKeepsAStoredOne) {
  struct Case {
    const char* json;
    std::vector<int> ids;
    int difficulty;
  } cases[] = {
      {R"({"difficulty": 14})", {}, 14},
      {R"({"PlayedIds": null, "difficulty": 3})", {}, 3},
      {R"({"PlayedIds": [501, 77], "difficulty": 20})", {501, 77}, 20},
  };
  for (const Case& c : cases) {
    auto record = JsonRecord::FromText<PlayedLevelRecord>(c.json);
    ASSERT_TRUE(record) << c.json;
    record->Check();
    ASSERT_TRUE(record->PlayedIds) << c.json;
    EXPECT_EQ(*record->PlayedIds, c.ids) << c.json;
    EXPECT_EQ(record->difficulty, c.difficulty) << c.json;
  }
  PlayedLevelRecord fresh;
  // An unset list is left out of the text but an empty one is written as [], so calling Check
  // changes what is stored.
  EXPECT_EQ(JsonRecord::ToText(fresh), R"({"difficulty":0})");
  fresh.Check();
  EXPECT_EQ(JsonRecord::ToText(fresh), R"({"PlayedIds":[],"difficulty":0})");
  EXPECT_FALSE(JsonRecord::FromText<PlayedLevelRecord>(R"({"PlayedIds": "x"})"));
}

}  // namespace
}  // namespace qv
