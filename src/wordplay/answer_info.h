#pragma once
// The answer of a word level and the letters it is made of. Answers compare shortest first, then
// alphabetically ignoring case; that comparison is also how every swiped word is matched.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class BonusType { None = 0, Letter = 1, Star = 2 };

struct BonusLetter {
  char letterChar = 0;
  BonusType bonusType = BonusType::None;

  std::string letter() const { return std::string(1, letterChar); }
  // 1 gives Letter, 2 gives Star, anything else None.
  void SetBonusType(int value);
};

class AnswerInfo {
 public:
  AnswerInfo() = default;
  virtual ~AnswerInfo() = default;
  AnswerInfo(const AnswerInfo&) = default;
  AnswerInfo& operator=(const AnswerInfo&) = default;

  std::string word;
  float score = 0;
  std::vector<BonusLetter> letterInfos;

  // Counts letter records, not the characters of word; the readers keep the two equal.
  int NumLetters() const { return static_cast<int>(letterInfos.size()); }

  virtual int CompareTo(const AnswerInfo* other) const { return CompareTo(this, other); }
  virtual bool Equals(const AnswerInfo* other) const { return Equals(this, other); }
  virtual void AddLetterInfo(const BonusLetter& letter) { letterInfos.push_back(letter); }
  void Clear() { letterInfos.clear(); }

  // Word order: shorter first; equal lengths alphabetically ignoring case. -1, 0 or 1.
  static int CompareTo(std::string_view a, std::string_view b);
  static bool Equals(std::string_view a, std::string_view b) { return CompareTo(a, b) == 0; }
  // Null-safe ordering: null first, and two nulls are equal.
  static int CompareTo(const AnswerInfo* a, const AnswerInfo* b);
  static bool Equals(const AnswerInfo* a, const AnswerInfo* b) { return CompareTo(a, b) == 0; }

  // Points for a word: 10 per letter from 2 letters up, or a share of total above the penalty.
  static int GetScores(int numLetters, int total, bool useShare, int penalty);
  static int GetOneStarScore(int total);
  // Difficulty in hundreds, clamped to 2..9, as thirds of a star (2/3 to 3).
  static float ConvertDifficulty2Star(float difficulty);
  static int ConvertWordLength2Star(int length);
};

enum class WordDirection { None = 0, Horizontal = 1, Vertical = 2 };

// An answer placed on a crossword grid.
class CrossWordAnswer : public AnswerInfo {
 public:
  int posX = -1;
  int posY = -1;
  WordDirection direction = WordDirection::None;
};

struct AnswerInfoComparer {
  int Compare(const AnswerInfo* a, const AnswerInfo* b) const {
    return AnswerInfo::CompareTo(a, b);
  }
  template <class P>
  bool operator()(const P& a, const P& b) const {
    return AnswerInfo::CompareTo(&*a, &*b) < 0;
  }
};

}  // namespace qv
