/*
 * Runs the word lists, the letter supply, the explanations and the bundled definitions on small
 * asset files written for each test. SetUp lays down the lists before a test body asks for the
 * dictionary. Tests of explanations and definitions write their own file before calling Parse or
 * Start, since that call begins the reading. Definitions need one more step, running the queued
 * actions, before they can be looked up.
 */
#include "levels/word_dictionary.h"

#include <gtest/gtest.h>

#include "levels/dictionary_manager.h"
#include "levels/level_controller.h"
#include "levels/level_fixture.h"
#include "levels/word_explain_manager.h"

namespace qv {
namespace {

using testing_levels::LevelsFixture;

class WordDictionaryTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    // The blank line ends the list, so EMU is not found and length 3 holds two words.
    WriteAsset("Word/L_3.txt", "CAT\nDOG\n\nEMU\n");
    // Windows line ends must not stick to the words: FISH is found without its carriage return.
    WriteAsset("Word/L_4.txt", "FISH\r\nBIRD\r\n");
    WriteAsset("Word/L_16.txt", "ABCDEFGHIJKLMNOP\n");
    // Extra words come out trimmed and in upper case, and Exists does not see them.
    WriteAsset("Word/extra.txt", " zax \nqat\n");
  }
};

TEST_F(WordDictionaryTest, ListsAreReadUpToTheFirstEmptyLine) {
  WordDictionary& dict = WordDictionary::Instance();
  struct Case {
    const char* word;
    bool found;
  } cases[] = {
      {"cat", true},
      {"CAT", true},
      {"Dog", true},
      {"EMU", false},
      {"fish", true},
      {"BIRD", true},
      {"", false},
      {"CA", false},
      {"CATS", false},
      {"ZAX", false},
      {"ABCDEFGHIJKLMNOP", false},  // 16 letters: no list is ever read for that length
  };
  for (const Case& c : cases) EXPECT_EQ(dict.Exists(c.word), c.found) << c.word;
  EXPECT_EQ(dict.WordsOfLength(3).size(), 2u);
  // One bit per letter counted from A: CAT sets bit 2 for C, bit 0 for A and bit 19 for T.
  EXPECT_EQ(dict.WordsOfLength(3)[0].Mask, (1 << 2) | (1 << 0) | (1 << 19));
  EXPECT_EQ(dict.OnlyExtra(), (std::unordered_set<std::string>{"ZAX", "QAT"}));
  EXPECT_EQ(dict.GetContains("I").size(), 2u);  // FISH, BIRD
  // GetContains minds the case, unlike Exists.
  EXPECT_TRUE(dict.GetContains("i").empty());
}

TEST_F(WordDictionaryTest, MissingListsLeaveTheirLengthsEmpty) {
  Resources::SetAssetsRoot((root_ / "nothing").string());
  WordDictionary dict;
  EXPECT_EQ(dict.WordCount(), 0u);
  EXPECT_FALSE(dict.Exists("CAT"));
  EXPECT_TRUE(dict.OnlyExtra().empty());
}

TEST_F(WordDictionaryTest, SupplyLettersAvoidTheWheelAndEndWhenNoneIsLeft) {
  WordDictionary& dict = WordDictionary::Instance();
  for (int round = 0; round < 50; ++round) {
    // This wheel leaves just U, D and G to draw from; adding those three to it, as below, leaves
    // nothing and gives an empty string.
    const std::string s = dict.GetSpecifiedSupplyString("AEILNORST", 3);
    ASSERT_EQ(s.size(), 3u);
    for (char c : s) EXPECT_TRUE(c == 'U' || c == 'D' || c == 'G') << s;
  }
  EXPECT_EQ(dict.GetSpecifiedSupplyString("GUDAEILNORST", 2), "");
  EXPECT_EQ(dict.GetSpecifiedSupplyString("CAT", 0), "");
}

TEST_F(WordDictionaryTest, ExplanationsStopAfterLevelOneHundred) {
  WriteAsset("Levels/explaininfo.txt",
             R"([{"word": "CAT", "exp": "A small animal."}, {"word": "cat", "exp": "second"}])");
  WordExplainManager& explain = WordExplainManager::Instance();
  explain.Parse();
  LevelController::Instance().CurrentLevel = 100;
  // Level 100 is the last that still explains; at 101 the same parsed entry is withheld.
  ASSERT_TRUE(explain.GetExplainByWord("cat"));
  // Both entries name the same word once case is ignored, and the first one stays.
  EXPECT_EQ(explain.GetExplainByWord("cat")->explain, "A small animal.");
  EXPECT_FALSE(explain.GetExplainByWord("DOG"));
  LevelController::Instance().CurrentLevel = 101;
  EXPECT_FALSE(explain.GetExplainByWord("CAT"));

  // A failed parse also drops the entries of the earlier one.
  WriteAsset("Levels/explaininfo.txt", "{oops");
  explain.Parse();
  EXPECT_TRUE(explain.WordExplainInfos().empty());
}

TEST_F(WordDictionaryTest, DefinitionsArriveWithTheBundle) {
  WriteAsset("AssetBundles/dicts/dicts.txt", R"({"cat": "A small animal.", "dog": 4})");
  DictionaryManager& dm = DictionaryManager::Instance();
  dm.Start();
  // Start alone delivers nothing; the load completes when the queued actions run.
  EXPECT_FALSE(dm.IsReady());
  EXPECT_FALSE(dm.GetWordDefinition("cat"));
  testing_levels::RunQueuedActions();
  ASSERT_TRUE(dm.IsReady());
  ASSERT_TRUE(dm.GetWordDefinition("CAT"));
  EXPECT_EQ(dm.GetWordDefinition("CAT")->Word, "CAT");
  EXPECT_EQ(dm.GetWordDefinition("CAT")->Definition, "A small animal.");
  EXPECT_FALSE(dm.GetWordDefinition("dog"));  // not a text
  EXPECT_FALSE(dm.GetWordDefinition("emu"));
}

TEST_F(WordDictionaryTest, NoBundleMeansNoDefinitionsEver) {
  DictionaryManager::Instance().Start();
  testing_levels::RunQueuedActions();
  EXPECT_FALSE(DictionaryManager::Instance().IsReady());
  EXPECT_FALSE(DictionaryManager::Instance().GetWordDefinition("cat"));
  // Dropped while the bundle loads: the late completion finds nothing to call.
  WriteAsset("AssetBundles/dicts/dicts.txt", R"({"cat": "x"})");
  DictionaryManager::ResetInstance();
  DictionaryManager::Instance().Start();
  DictionaryManager::ResetInstance();
  testing_levels::RunQueuedActions();
  EXPECT_FALSE(DictionaryManager::Instance().IsReady());
}

}  // namespace
}  // namespace qv
