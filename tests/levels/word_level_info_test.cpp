/*
 * Covers how a word level is built from JSON or plain answers, written back, and given extra
 * letters by Check. The pack reader takes the id from its argument and answers as a list, while
 * the full reader takes the id from the node and answers with numbers. Both bring text to upper
 * case, whereas CreateWithAnswers keeps it as given. Check must come after building, because it
 * appends the removable letters to the level's own and changes their count.
 */
#include "levels/word_level_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "levels/level_fixture.h"
#include "levels/word_dictionary.h"

namespace qv {
namespace {

using testing_levels::LevelsFixture;

// Builds a level through the pack reader. EXPECT_NE records a failure but does not stop, so a null
// level still reaches the caller.
std::shared_ptr<WordLevelInfo> Pack(const std::string& json, int id = 7) {
  std::string error;
  auto level = WordLevelInfo::CreateWithJsonNew(JsonNode::Parse(json), id, &error);
  EXPECT_NE(level, nullptr) << error;
  return level;
}

// Lists the bonus of each letter in word order. The word must be an answer in its stored case,
// since the result of GetAnswer is used without a null check.
std::vector<BonusType> Bonus(const WordLevelInfo& level, const std::string& word) {
  std::vector<BonusType> out;
  for (const BonusLetter& l : level.GetAnswer(word)->letterInfos) out.push_back(l.bonusType);
  return out;
}

using WordLevelInfoTest = LevelsFixture;

TEST_F(WordLevelInfoTest, PackReaderNormalisesAndReadsOptionalKeys) {
  // Texts carry stray spaces and lower case on purpose: " BA " must become BA, and the second AB
  // must fold into the first.
  auto level = Pack(R"({"id": 99, "guide": true, "letters": " ab ", "frozen_letters": " b",
      "guide_words": [" ab", "ba "], "answers": ["ab", " BA ", "AB"], "random_count": 2,
      "obstruct_letters": " xy ", "score": 12.5, "level": 40})");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->id, 7);  // the pack key's id, never the node's
  EXPECT_TRUE(level->isGuideLevel());
  EXPECT_EQ(level->letters(), "AB");
  EXPECT_EQ(level->NumLetters(), 2);
  EXPECT_EQ(level->frozenLetters, "B");
  EXPECT_TRUE(level->HasFrozen);
  EXPECT_EQ(level->guideWords(), (std::vector<std::string>{"AB", "BA"}));
  ASSERT_EQ(level->NumAnswers(), 2);  // "AB" twice: the first is kept
  EXPECT_EQ(level->answerInfos()[0].first, "AB");
  EXPECT_EQ(level->answerInfos()[1].first, "BA");
  // The pack's answer list holds words without numbers, so their score stays 0.
  EXPECT_EQ(level->GetAnswer("AB")->score, 0.0f);
  EXPECT_EQ(level->RandomCount, 2);
  EXPECT_EQ(level->ObstructLetters, "XY");
  EXPECT_FLOAT_EQ(level->Difficulty(), 12.5f);
  // The pack reader ignores the node's level of 40, just as it ignores its id of 99.
  EXPECT_EQ(level->level(), 0);
  EXPECT_TRUE(level->HasIllusoryLetters());
  EXPECT_TRUE(level->HasChainLetters());
  EXPECT_EQ(level->GetWordLength(), 4);
}

TEST_F(WordLevelInfoTest, MissingKeysKeepDefaults) {
  auto level = Pack(R"({"letters": "CAT"})");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->isGuideLevel());
  EXPECT_EQ(level->NumAnswers(), 0);
  EXPECT_EQ(level->Difficulty(), 0.0f);
  EXPECT_FALSE(level->HasFrozen);
  EXPECT_TRUE(level->guideWords().empty());
  EXPECT_FALSE(level->HasIllusoryLetters());

  // Letters are the one required key: without them, with null, or when the node is no object, the
  // result is null and the error text is filled. Missing answers are no failure, as shown above.
  for (const char* bad : {R"({"answers": ["CAT"]})", "[1, 2]", "12", R"({"letters": null})"}) {
    std::string error;
    EXPECT_EQ(WordLevelInfo::CreateWithJsonNew(JsonNode::Parse(bad), 1, &error), nullptr) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(WordLevelInfoTest, BonusAppliesOnlyToItsExactWordAndLength) {
  // In the bonus lists 1 means Letter, 0 None and 2 Star. CAT has four numbers for three letters,
  // so the last one is dropped. Answers are raised to upper case but bonus keys are not, which is
  // why "act" matches nothing.
  auto level = Pack(R"({"letters": "TACS", "answers": ["cat", "act", "cats"],
      "bonus": {"CAT": [1, 0, 2, 1], "act": [1, 1, 1], "CATS": [2]}})");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Bonus(*level, "CAT"),
            (std::vector<BonusType>{BonusType::Letter, BonusType::None, BonusType::Star}));
  // Keyed in lower case: not applied.
  EXPECT_EQ(Bonus(*level, "ACT"), std::vector<BonusType>(3, BonusType::None));
  // Shorter than the word: the rest have none.
  EXPECT_EQ(Bonus(*level, "CATS"), (std::vector<BonusType>{BonusType::Star, BonusType::None,
                                                           BonusType::None, BonusType::None}));
  auto plain = Pack(R"({"letters": "TAC", "answers": ["CAT"]})");
  // Without a bonus key each letter still has an entry, set to None, so the list is as long as the
  // word.
  EXPECT_EQ(Bonus(*plain, "CAT"), std::vector<BonusType>(3, BonusType::None));
}

TEST_F(WordLevelInfoTest, FullReaderTakesIdLevelGuideAndAnswerNumbers) {
  std::string error;
  // Where both spellings are given, the full reader follows is_guide_level over guide and
  // difficulty over score: true and 44, not false and 9.
  auto level = WordLevelInfo::CreateWithJson(
      JsonNode::Parse(R"({"id": 31, "is_guide_level": true, "guide": false, "level": 4,
          "letters": "tea", "answers": {"eat": 3.5, "TEA": 1}, "score": 9, "difficulty": 44})"),
      &error);
  ASSERT_NE(level, nullptr) << error;
  EXPECT_EQ(level->id, 31);
  EXPECT_TRUE(level->isGuideLevel());
  EXPECT_EQ(level->level(), 4);
  EXPECT_EQ(level->letters(), "TEA");
  EXPECT_FLOAT_EQ(level->GetAnswer("EAT")->score, 3.5f);
  EXPECT_FLOAT_EQ(level->Difficulty(), 44.0f);
}

TEST_F(WordLevelInfoTest, WriterEmitsTheFixedKeysInOrder) {
  // The id, guide and score are written even at their defaults. Empty letters, an empty guide list
  // and a random_count of 0 are left out, and the bonus is not written at all.
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"letters": "TAC", "answers": ["CAT", "ACT"], "score": 3, "bonus": {"CAT": [1]}})",
       R"({"id":7,"guide":false,"letters":"TAC","answers":["CAT","ACT"],"score":3.0})"},
      {R"({"letters": "TACE", "guide": true, "frozen_letters": "E", "guide_words": ["CAT"],
           "answers": ["CAT"], "score": 1.5, "random_count": 1, "obstruct_letters": "Q"})",
       R"({"id":7,"guide":true,"letters":"TACE","frozen_letters":"E","guide_words":["CAT"],)"
       R"("answers":["CAT"],"score":1.5,"random_count":1,"obstruct_letters":"Q"})"},
      {R"({"letters": "", "random_count": 0, "guide_words": []})",
       R"({"id":7,"guide":false,"score":0.0})"},
  };
  for (const Case& c : cases) {
    auto level = Pack(c.json);
    ASSERT_NE(level, nullptr);
    // Compared as text, so the order of the keys and the form of numbers, such as 3.0 for 3, are
    // part of what is held.
    EXPECT_EQ(level->ConvertToJsonObject().ToString(), c.expected);
    // What the writer makes reads back to the same level.
    if (level->letters().empty()) continue;
    // The id 7 is passed again because the pack reader does not take it from the node. A level
    // with empty letters is skipped above, as its output has no letters key and the reader would
    // refuse it.
    auto again = WordLevelInfo::CreateWithJsonNew(level->ConvertToJsonObject(), 7);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ConvertToJsonObject(), level->ConvertToJsonObject());
  }
}

TEST_F(WordLevelInfoTest, CreateWithAnswersKeepsTextAsGiven) {
  // Lookups here use lower case because nothing is normalised. The repeated "cat" is still
  // dropped, leaving two answers.
  auto level = WordLevelInfo::CreateWithAnswers("tac", {"cat", "act", "cat"}, 5);
  EXPECT_EQ(level->id, 5);
  EXPECT_EQ(level->letters(), "tac");
  EXPECT_EQ(level->NumLetters(), 3);
  EXPECT_EQ(level->NumAnswers(), 2);
  EXPECT_TRUE(level->ContainsAnswer("cat"));
  EXPECT_EQ(level->GetAnswer("act")->NumLetters(), 3);
}

TEST_F(WordLevelInfoTest, CheckTakesTheRecordForItsLevelOnly) {
  WriteAsset("Word/L_3.txt", "CAT\n");
  // The record is a level number, a comma and the letters, which are trimmed: " XY " is applied as
  // XY.
  PrefsStore::SetString(WordLevelInfo::kRemovableRecordKey, "12, XY ");
  // The cases follow the order of choice: a record for this very level first, then random letters
  // if random_count is set, then the obstruct letters, then none. At level 13 the record for 12 is
  // passed over.
  struct Case {
    int level;
    const char* json;
    std::string expected;  // "" = no letters appended; "random" = drawn supply letters
  } cases[] = {
      {12, R"({"letters": "CAT", "random_count": 1, "obstruct_letters": "Q"})", "XY"},
      {13, R"({"letters": "CAT", "obstruct_letters": "Q"})", "Q"},
      {13, R"({"letters": "CAT", "random_count": 2, "obstruct_letters": "Q"})", "random"},
      {13, R"({"letters": "CAT"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto level = Pack(c.json);
    level->Check(c.level);
    if (c.expected == "random") {
      ASSERT_EQ(level->removableLetters().size(), 2u);
      // The draw is random, so the rule is tested instead of the text: each letter comes from the
      // supply set and is not yet on the wheel.
      for (char ch : level->removableLetters()) {
        EXPECT_NE(WordDictionary::kSupplyLetters.find(ch), std::string::npos);
        EXPECT_EQ(std::string("CAT").find(ch), std::string::npos);
      }
    } else {
      EXPECT_EQ(level->removableLetters(), c.expected);
    }
    EXPECT_EQ(level->letters(), "CAT" + level->removableLetters());
    // NumLetters has to follow the appended letters: CAT with XY counts 5.
    EXPECT_EQ(level->NumLetters(), static_cast<int>(level->letters().size()));
    // A second Check never appends again.
    const std::string once = level->letters();
    // For drawn letters this also shows that no new draw replaces the first.
    level->Check(c.level);
    EXPECT_EQ(level->letters(), once);
  }
}

TEST_F(WordLevelInfoTest, UnreadableRecordFallsBackToTheLevelsOwnLetters) {
  // An empty record, one without a comma, a level that is no number and a level too large for a
  // signed 64-bit integer each count as no record.
  for (const char* record : {"", "12", "x,AB", "12345678901234567890,AB"}) {
    PrefsStore::SetString(WordLevelInfo::kRemovableRecordKey, record);
    auto level = Pack(R"({"letters": "CAT", "obstruct_letters": "Q"})");
    level->Check(12);
    EXPECT_EQ(level->removableLetters(), "Q") << record;
  }
}

}  // namespace
}  // namespace qv
