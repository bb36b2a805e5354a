/*
 * Checks how LevelManagerNew turns encoded asset files into levels: decoding, reading the index in
 * windows, choosing between the standard and the alternative set, and refusing damaged data. SetUp
 * writes both sets, and a lookup goes from position to index entry, from there to a pack file and
 * the id inside it. Which set serves a lookup depends on LevelController's progress, the bridge's
 * config text and a purchase preference, so tests set these before asking. Tests that damage or
 * enlarge a set rewrite the files before the manager reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"
#include "levels/level_fixture.h"
#include "levels/level_manager_new.h"

namespace qv {
namespace {

using testing_levels::EncodeReContent;
using testing_levels::LevelsFixture;

// A small level set: positions 1..n, level id 1000+p in pack (p-1)/10+1; the alternative set has
// ids 5000+p in packs 101.. .
class LevelManagerTest : public LevelsFixture {
 protected:
  // Writes one index file and its packs of ten levels. With an id_base of 1000 and a pack_base of
  // 1, position 25 becomes id 1025 in pack 3.
  void WriteSet(const std::string& index, int count, int id_base, int pack_base) {
    JsonNode entries = JsonNode::Array();
    std::map<int, JsonNode> packs;
    for (int p = 1; p <= count; ++p) {
      // Integer division keeps ten positions together: 10 gives pack_base + 0 and 11 gives
      // pack_base + 1.
      const int pack = pack_base + (p - 1) / 10;
      JsonNode entry = JsonNode::Array();
      entry.Add(id_base + p);
      entry.Add(pack);
      entries.Add(std::move(entry));
      JsonNode level = JsonNode::Object();
      level.Set("letters", "CAT");
      JsonNode answers = JsonNode::Array();
      answers.Add("CAT");
      answers.Add(p % 2 ? "ACT" : "TAC");
      level.Set("answers", std::move(answers));
      // The score comes back as the level's difficulty, so position 7 reads as 7.0, which ties a
      // loaded level to its position.
      level.Set("score", p);
      packs[pack].Set(std::to_string(id_base + p), std::move(level));
    }
    WriteEncodedAsset("Travel/" + index + ".txt", entries.ToString());
    for (auto& [pack, levels] : packs) {
      WriteEncodedAsset("Travel/" + std::to_string(pack) + ".txt", levels.ToString());
    }
  }
  void SetUp() override {
    LevelsFixture::SetUp();
    WriteSet("index", 600, 1000, 1);
    // 600 levels fill packs 101 to 160, clear of the standard set's 1 to 60, so the two sets can
    // share the folder.
    WriteSet("index2", 600, 5000, 101);
  }
  LevelManagerNew& manager() { return LevelManagerNew::Instance(); }
};

TEST_F(LevelManagerTest, ReContentDropsOneByteAfterAOneAndTwoOtherwise) {
  // UTF-16LE of U+4101 is 01 41: the 01 goes, 41 "A" stays.
  EXPECT_EQ(LevelManagerNew::GetReContent("\xE4\x84\x81"), "A");
  // "xy": 78 00 79 00, two bytes dropped.
  EXPECT_EQ(LevelManagerNew::GetReContent("xy"), std::string("y\0", 2));
  EXPECT_EQ(LevelManagerNew::GetReContent(""), "");
  // Blank input counts as empty: the white space is trimmed before decoding, or three spaces would
  // leave four bytes of output.
  EXPECT_EQ(LevelManagerNew::GetReContent("   "), "");
  // The tools' form round-trips, surrounding white space included.
  for (std::string json : {"[]", "{}", "[[1,2],[3,4]]", R"({"12":{"letters":"ABC"}})"}) {
    const std::string decoded = LevelManagerNew::GetReContent("\n " + EncodeReContent(json) + "\n");
    EXPECT_EQ(JsonNode::Parse(decoded), JsonNode::Parse(json)) << json;
    // Just the front is compared, because the encoder pads JSON of even length with a space: "[]"
    // comes back as "[] ".
    EXPECT_EQ(decoded.substr(0, json.size()), json);
  }
}

TEST_F(LevelManagerTest, WindowReadsTwoHundredPositionsAndKeepsEarlierEntries) {
  ASSERT_NE(manager().GetLevelInfoByOrder(1), nullptr);
  // A window includes both ends: a request for position 1 reads 1 to 1 + 200, which is 201
  // entries.
  EXPECT_EQ(manager().StandardIndex().size(), 201u);
  EXPECT_EQ(manager().StandardIndex().rbegin()->first, 201);

  auto level = manager().GetLevelInfoByOrder(300);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->id, 1300);
  const auto& index = manager().StandardIndex();
  // The second window, 300 to 500, is added to the first. The two do not overlap, so the sizes
  // simply add up, and the gap from 202 to 299 stays unread.
  EXPECT_EQ(index.size(), 201u + 201u);
  EXPECT_TRUE(index.count(1) && index.count(201) && index.count(300) && index.count(500));
  EXPECT_FALSE(index.count(202) || index.count(299) || index.count(501));
  EXPECT_EQ(index.at(500).Id, 1500);
  EXPECT_EQ(index.at(500).FileIndex, 50);
}

TEST_F(LevelManagerTest, WindowStopsAtTheTotalLevelCount) {
  // The index must be longer than the total level count, so that the count and not the end of the
  // file stops the window. The 900 packs written here also replace packs 101 to 160 of the
  // alternative set, which this test therefore cannot use.
  WriteSet("index", 9000, 1000, 1);
  ASSERT_NE(manager().GetLevelInfoByOrder(8700), nullptr);
  EXPECT_EQ(manager().StandardIndex().begin()->first, 8700);
  EXPECT_EQ(manager().StandardIndex().rbegin()->first, LevelController::kStandardTotalLevels);
  // Position 8900 is in the index file, so it is the total that rules it out.
  EXPECT_EQ(manager().GetLevelInfoByOrder(8900), nullptr);
}

TEST_F(LevelManagerTest, EachReadGivesANewEqualLevel) {
  auto a = manager().GetLevelInfoByOrder(7);
  auto b = manager().GetLevelInfoByOrder(7);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Two reads give separate objects with equal content, so changing one level in play cannot alter
  // the next read.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->ConvertToJsonObject(), b->ConvertToJsonObject());
  EXPECT_EQ(a->id, 1007);
  EXPECT_FLOAT_EQ(a->Difficulty(), 7.0f);
}

TEST_F(LevelManagerTest, AlternativeSetFollowsTheSwitchAndPurchases) {
  struct Case {
    int max_passed;
    bool remote_on;
    bool purchased;
    bool alternative;
  } cases[] = {
      {3, true, false, false}, {4, true, false, true},    {4, false, false, false},
      {0, false, true, true},  {10, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max available " << c.max_passed + 1 << " remote "
                                    << c.remote_on << " purchased " << c.purchased);
    // Drops the manager and controller so that no index or progress of the previous case is
    // reused. Preferences survive this, which is why every case writes is_purchased, even when
    // false.
    testing_levels::ResetLevelSingletons();
    LevelController::Instance().MaxPassedLevel = c.max_passed;
    bridge_->config = c.remote_on ? R"({"hdlvl6_enable": 1})" : R"({"hdlvl6_enable": 0})";
    PrefsStore::SetBool("is_purchased", c.purchased);
    // With the remote switch on, the alternative set starts at available level 5: 3 passed makes
    // 4, still standard, and 4 passed makes 5. A purchase turns it on already at level 1 with the
    // switch off.
    EXPECT_EQ(LevelManagerNew::ShouldHDLEnable(), c.alternative);
    EXPECT_EQ(LevelController::Instance().GetTotalLevels(),
              c.alternative ? LevelController::kAlternativeTotalLevels
                            : LevelController::kStandardTotalLevels);
    auto level = manager().GetLevelInfoByOrder(12);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->id, (c.alternative ? 5000 : 1000) + 12);
  }
}

TEST_F(LevelManagerTest, LookupsThatFindNothingAreReportedNotFatal) {
  struct Case {
    const char* name;
    std::function<void(LevelManagerTest&)> damage;
    int order;
  } cases[] = {
      {"order beyond the index", [](LevelManagerTest&) {}, 601},
      {"order 0", [](LevelManagerTest&) {}, 0},
      {"missing pack",
       [](LevelManagerTest& t) { std::filesystem::remove(t.root_ / "assets/Travel/3.txt"); }, 25},
      {"id absent from its pack",
       [](LevelManagerTest& t) {
         // The pack is valid but holds only 1021, while position 25 asks for 1025.
         t.WriteEncodedAsset("Travel/3.txt", R"({"1021": {"letters": "CAT"}})");
       },
       25},
      {"pack not JSON", [](LevelManagerTest& t) { t.WriteAsset("Travel/3.txt", "garbage"); }, 25},
      {"level without letters",
       [](LevelManagerTest& t) {
         t.WriteEncodedAsset("Travel/3.txt", R"({"1025": {"answers": ["CAT"]}})");
       },
       25},
      {"index missing",
       [](LevelManagerTest& t) { std::filesystem::remove(t.root_ / "assets/Travel/index.txt"); },
       25},
      {"index not an array",
       [](LevelManagerTest& t) { t.WriteEncodedAsset("Travel/index.txt", R"({"1": [1, 1]})"); },
       25},
      {"index not encoded",
       [](LevelManagerTest& t) { t.WriteAsset("Travel/index.txt", "[[1025, 3]]"); }, 1},
  };
  // Static because the sink lambda captures nothing and still has to reach the list.
  static std::vector<std::string> errors;
  Log::SetEnabled(true);
  Log::SetSink([](LogLevel level, const std::string& line) {
    if (level == LogLevel::kError) errors.push_back(line);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_levels::ResetLevelSingletons();
    // Restores whatever the previous case deleted or overwrote, so that each case has exactly one
    // kind of damage.
    WriteSet("index", 600, 1000, 1);
    c.damage(*this);
    // Cleared right before the lookup, so the check below counts only errors the lookup raised.
    errors.clear();
    EXPECT_EQ(manager().GetLevelInfoByOrder(c.order), nullptr);
    EXPECT_FALSE(errors.empty());  // reported, not silent
  }
  // The log settings are global and outlive the test, so the sink is removed and logging switched
  // off again.
  Log::SetSink(nullptr);
  Log::SetEnabled(false);
}

TEST_F(LevelManagerTest, PackKeysThatAreNotIdsAreSkipped) {
  // The key with a trailing space must not be read as 1025, or its empty object could take the
  // place of the DOG level.
  WriteEncodedAsset("Travel/3.txt",
                    R"({"x": {"letters": "Q"}, "1025": {"letters": "DOG"}, "1025 ": {}})");
  auto level = manager().GetLevelInfoByOrder(25);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->letters(), "DOG");
}

TEST_F(LevelManagerTest, CachedLevelListIsValidatedBeforeItIsKept) {
  const std::string good = R"([{"id": 3, "letters": "cat", "answers": ["CAT"]}])";
  manager().UpdateLocalCachedLevelInfos(good);
  ASSERT_EQ(manager().CachedRequestedLevels().size(), 1u);
  EXPECT_EQ(manager().CachedRequestedLevels()[0]->id, 3);
  EXPECT_EQ(manager().GetCachedRequestedLevelInfoConfig(), good);

  // One bad entry or a wrong outer shape refuses the whole text, and both the parsed list and the
  // stored text keep their earlier state.
  for (const char* bad : {"", "not json", "{}", R"([{"id": 0, "letters": "CAT"}])",
                          R"([{"id": 4, "letters": ""}])", R"([{"id": 4}])", "[3]"}) {
    manager().UpdateLocalCachedLevelInfos(bad);
    EXPECT_EQ(manager().GetCachedRequestedLevelInfoConfig(), good) << bad;
    EXPECT_EQ(manager().CachedRequestedLevels().size(), 1u) << bad;
  }
  // An empty array is valid, unlike empty text: it clears the list and is stored as it stands.
  manager().UpdateLocalCachedLevelInfos("[]");
  EXPECT_TRUE(manager().CachedRequestedLevels().empty());
  EXPECT_EQ(manager().GetCachedRequestedLevelInfoConfig(), "[]");
  Restart();
  EXPECT_EQ(LevelManagerNew::Instance().GetCachedRequestedLevelInfoConfig(), "[]");
}

TEST_F(LevelManagerTest, StartUpReadsBothWindowsAtTheHighestAvailableLevel) {
  // 99 passed makes 100 the highest available level, so both windows run from 100 to 300. It must
  // be set before OnInit, which reads the two indexes whichever set is in use.
  LevelController::Instance().MaxPassedLevel = 99;
  manager().OnInit();
  EXPECT_EQ(manager().StandardIndex().begin()->first, 100);
  EXPECT_EQ(manager().StandardIndex().rbegin()->first, 300);
  EXPECT_EQ(manager().AlternativeIndex().begin()->first, 100);
  EXPECT_EQ(manager().AlternativeIndex().at(100).Id, 5100);
}

}  // namespace
}  // namespace qv
