// The packed definitions ("dicts.bin") hold exactly what their text form ("dicts.txt") holds, so
// the game reads the same definitions in place that the content tools wrote as text; and the
// game's lookup goes through the packed form, falling back to the text when a bundle has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/json_node.h"
#include "engine/data/packed_table.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/resources.h"
#include "levels/dictionary_manager.h"
#include "support/frame_pump.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

const std::string kBundle = std::string(QUORVEL_ASSETS_DIR) + "/AssetBundles/dicts/";
constexpr const char* kRepack = "run python3 tools/content/pack_dictionary.py and commit dicts.bin";

// Takes the text form as the reference and looks up each of its string members in the packed
// table. Differences are counted rather than asserted one by one, so a stale table gives one short
// message with the first bad word.
TEST(DictionaryPackTest, ThePackedFormHoldsExactlyTheTextForm) {
  std::string text;
  ASSERT_EQ(AtomicFile::ReadText(kBundle + "dicts.txt", text), AtomicFile::ReadStatus::kOk);
  // A UTF-8 byte order mark may precede the JSON; its three bytes are cut so that parsing starts
  // at the opening brace.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  const JsonNode defs = JsonNode::Parse(text);
  ASSERT_TRUE(defs.IsObject());
  std::vector<uint8_t> bytes;
  ASSERT_EQ(AtomicFile::ReadBytes(kBundle + "dicts.bin", bytes), AtomicFile::ReadStatus::kOk)
      << "no packed form: " << kRepack;
  PackedTable table;
  std::string error;
  // The bytes are moved into the table, so the local vector must not be read after this.
  ASSERT_TRUE(table.Open(std::move(bytes), &error)) << error << "; " << kRepack;
  size_t definitions = 0;
  size_t differing = 0;
  std::string first_difference;
  for (const auto& [word, value] : defs.Members()) {
    // Members that are not strings are no definitions, so they are left out of the count that is
    // compared with the table size.
    if (!value.IsString()) continue;
    ++definitions;
    const auto packed = table.Find(word);
    if (!packed || *packed != value.Value()) {
      // The post-increment is zero only at the first mismatch, so later ones raise the count but
      // keep the first word.
      if (differing++ == 0) first_difference = word;
    }
  }
  EXPECT_EQ(differing, 0u) << "stale, first at '" << first_difference << "': " << kRepack;
  // The loop can't notice extra words in the table: with 3 in the text and those 3 plus another in
  // the table, it finds no difference, but 4 against 3 fails here.
  EXPECT_EQ(table.size(), definitions) << "the packed form holds other words: " << kRepack;
}

class DictionaryManagerTest : public ::testing::Test {
 protected:
  // The manager is a singleton that outlives a test, so it is reset on both sides, and TearDown
  // also points the assets root back at the real assets.
  void SetUp() override { DictionaryManager::ResetInstance(); }
  void TearDown() override {
    DictionaryManager::ResetInstance();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  }
  static void Load() {
    DictionaryManager::Instance().Start();
    ASSERT_TRUE(test::PumpFramesUntil([] { return DictionaryManager::Instance().IsReady(); }, 600));
  }
};

TEST_F(DictionaryManagerTest, LooksWordsUpInThePackedFormAndInATextOnlyBundle) {
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  Load();
  auto def = DictionaryManager::Instance().GetWordDefinition("Apple");
  ASSERT_TRUE(def.has_value());
  EXPECT_EQ(def->Word, "Apple");
  EXPECT_NE(def->Definition.find("fruit"), std::string::npos);
  EXPECT_FALSE(DictionaryManager::Instance().GetWordDefinition("qzqzq").has_value());

  test::TempFolder assets;
  // With only the text in this folder, lookups have to come from it. "CAT" must find the key
  // "cat", and "n" must find nothing because its value is a number.
  assets.WriteFile("AssetBundles/dicts/dicts.txt", R"({"cat":"A small feline.","n":7})");
  Resources::SetAssetsRoot(assets.path());
  // Changing the root does not touch definitions already loaded; the reset makes the next Load
  // read from the new folder.
  DictionaryManager::ResetInstance();
  Load();
  EXPECT_EQ(DictionaryManager::Instance().GetWordDefinition("CAT")->Definition, "A small feline.");
  EXPECT_FALSE(DictionaryManager::Instance().GetWordDefinition("n").has_value());

  // The text file from the step above is still beside this one, so the definition can be found
  // once the packed file is rejected.
  assets.WriteFile("AssetBundles/dicts/dicts.bin", "QVTABLE1 damaged");
  DictionaryManager::ResetInstance();
  Load();
  EXPECT_EQ(DictionaryManager::Instance().GetWordDefinition("cat")->Definition, "A small feline.")
      << "a damaged packed form falls back to the text";
}

}  // namespace
}  // namespace qv
