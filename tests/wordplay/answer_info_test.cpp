/*
 * Checks the plain data behind a level without building a scene: word order, score and star
 * formulas, bonus letters, a level's answer list and the bracketed tokens of a cell. Most groups
 * run a table of inputs against exact results, so a moved threshold shows up as the row that
 * fails. Two kinds of sameness meet here: comparing answers ignores case, while a level looks up
 * its words exactly.
 */
#include "wordplay/answer_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "wordplay/cell_word_info.h"
#include "wordplay/level_info.h"

namespace qv {
namespace {

std::shared_ptr<AnswerInfo> Answer(const std::string& word, float score = 0) {
  auto a = std::make_shared<AnswerInfo>();
  a->word = word;
  a->score = score;
  // Letters are kept apart from the word and have to be added one by one, here without a bonus.
  for (char c : word) a->AddLetterInfo(BonusLetter{c, BonusType::None});
  return a;
}

class TestLevel : public LevelInfo<AnswerInfo> {};

TEST(AnswerInfoTest, WordOrderIsLengthFirstThenAlphabeticalIgnoringCase) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"ZZ", "AAA", -1},  {"AAA", "ZZ", 1}, {"abc", "ABC", 0}, {"ABD", "abc", 1},
      {"cat", "DOG", -1}, {"", "", 0},      {"", "A", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerInfo::CompareTo(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Equality must agree with a comparison result of 0, or sorting and matching would disagree
    // about the same pair.
    EXPECT_EQ(AnswerInfo::Equals(c.a, c.b), c.expected == 0);
  }
}

TEST(AnswerInfoTest, NullAnswersSortFirstAndEqualOnlyEachOther) {
  auto cat = Answer("CAT");
  EXPECT_EQ(AnswerInfo::CompareTo(nullptr, cat.get()), -1);
  EXPECT_EQ(AnswerInfo::CompareTo(cat.get(), nullptr), 1);
  EXPECT_TRUE(AnswerInfo::Equals(static_cast<const AnswerInfo*>(nullptr), nullptr));
  EXPECT_FALSE(cat->Equals(nullptr));
  // The temporary answer lives until the whole expression has been evaluated, so its raw pointer
  // is still valid inside Equals.
  EXPECT_TRUE(cat->Equals(Answer("cat").get()));

  std::vector<std::shared_ptr<AnswerInfo>> list = {Answer("TEA"), Answer("AT"), Answer("EAT"),
                                                   Answer("TEAS")};
  std::sort(list.begin(), list.end(), AnswerInfoComparer{});
  std::vector<std::string> words;
  for (const auto& a : list) words.push_back(a->word);
  EXPECT_EQ(words, (std::vector<std::string>{"AT", "EAT", "TEA", "TEAS"}));
}

TEST(AnswerInfoTest, ScoresAndStars) {
  EXPECT_EQ(AnswerInfo::GetScores(1, 0, false, 0), 0);
  EXPECT_EQ(AnswerInfo::GetScores(2, 0, false, 0), 20);
  EXPECT_EQ(AnswerInfo::GetScores(5, 0, false, 0), 50);
  // A share above the penalty replaces a smaller base.
  EXPECT_EQ(AnswerInfo::GetScores(3, 1000, true, 10), 290);
  // Without the flag the larger share is ignored and the base of 3 * 10 stays. With it, the line
  // before gives 300 - 10 = 290.
  EXPECT_EQ(AnswerInfo::GetScores(3, 1000, false, 10), 30);
  EXPECT_EQ(AnswerInfo::GetScores(3, 100, true, 0), 30);
  // Three tenths of 105 is 31.5, and the fraction is dropped.
  EXPECT_EQ(AnswerInfo::GetOneStarScore(105), 31);

  struct StarCase {
    float difficulty;
    float stars;
  } difficulty_cases[] = {{0, 2.0f / 3}, {250, 2.0f / 3},  {300, 1},  {899, 8.0f / 3},
                          {5000, 3},     {-400, 2.0f / 3}, {1e30f, 3}};
  // Stars come in thirds, one for each full hundred of difficulty: 899 gives 8 / 3. The result
  // stays between 2 / 3 and 3. The value 1e30 does not fit an int, so the limit has to apply
  // before a conversion to one.
  for (const StarCase& c : difficulty_cases) {
    EXPECT_FLOAT_EQ(AnswerInfo::ConvertDifficulty2Star(c.difficulty), c.stars) << c.difficulty;
  }
  // The position in the table is the word length. Words under three letters earn nothing, and the
  // value stops growing at length 8.
  const int by_length[] = {0, 0, 0, 1, 1, 2, 3, 5, 11, 11};
  for (int length = 0; length < 10; ++length) {
    EXPECT_EQ(AnswerInfo::ConvertWordLength2Star(length), by_length[length]) << length;
  }
}

TEST(AnswerInfoTest, BonusTypesAndCrosswordDefaults) {
  BonusLetter letter;
  EXPECT_EQ(letter.letterChar, 0);
  EXPECT_EQ(letter.bonusType, BonusType::None);
  // The same letter is reused, so 7, coming right after Star, shows that an unknown value resets
  // the type instead of keeping the old one.
  const std::pair<int, BonusType> values[] = {
      {1, BonusType::Letter}, {2, BonusType::Star}, {7, BonusType::None}, {0, BonusType::None}};
  for (const auto& [value, type] : values) {
    letter.SetBonusType(value);
    EXPECT_EQ(letter.bonusType, type) << value;
  }
  letter.letterChar = 'Q';
  EXPECT_EQ(letter.letter(), "Q");

  CrossWordAnswer cross;
  EXPECT_EQ(cross.posX, -1);
  EXPECT_EQ(cross.posY, -1);
  EXPECT_EQ(cross.direction, WordDirection::None);
  EXPECT_TRUE(cross.word.empty());
  EXPECT_EQ(cross.NumLetters(), 0);
}

TEST(LevelInfoTest, FirstAnswerOfAWordWinsAndLookupIsExact) {
  TestLevel level;
  auto first = Answer("CAT", 1);
  level.AddAnswerInfo(first);
  level.AddAnswerInfo(Answer("CAT", 2));
  level.AddAnswerInfo(Answer("ACT"));
  EXPECT_EQ(level.NumAnswers(), 2);
  // Compares pointers, which proves that the first object was kept and not replaced by the later
  // CAT with score 2.
  EXPECT_EQ(level.GetAnswer("CAT"), first);
  // Answers stay in the order they were added; sorted, ACT would come before CAT.
  EXPECT_EQ(level.answerInfos()[1].first, "ACT");
  EXPECT_TRUE(level.ContainsAnswer("CAT"));
  EXPECT_FALSE(level.ContainsAnswer("cat"));
  EXPECT_TRUE(AnswerInfo::Equals("cat", "CAT"));
  EXPECT_EQ(TestLevel::Transfer("  ab \t"), "AB");
  EXPECT_EQ(TestLevel::Transfer("   "), "");
  EXPECT_EQ(level.GetLetterAt(0), 0);  // no letters: nothing, not a read past the end
}

TEST(CellWordInfoTest, TokensByTheirBrackets) {
  struct Case {
    const char* token;
    CellType type;
    int number;
    const char* word;
  } cases[] = {
      {"(12)", CellType::Food, 12, ""},   {"<CAT>", CellType::Answer, 0, "CAT"},
      {"[X]", CellType::Barrier, 0, "X"}, {"A", CellType::Empty, 0, ""},
      {"", CellType::Empty, 0, ""},       {"{ab}", CellType::Empty, 0, ""},
      {"(x)", CellType::Food, 0, ""},
  };
  // A cell's brackets decide its type. Unknown brackets, as in {ab}, leave the cell empty and drop
  // the text, and (x) is still food but with number 0 because it holds no digits. The empty token
  // has no first character to look at.
  for (const Case& c : cases) {
    CellWordInfo cell(c.token);
    EXPECT_EQ(cell.Type, c.type) << c.token;
    EXPECT_EQ(cell.Number, c.number) << c.token;
    EXPECT_EQ(cell.Word, c.word) << c.token;
    EXPECT_EQ(cell.IsAnswer(), c.type == CellType::Answer);
  }
}

}  // namespace
}  // namespace qv
