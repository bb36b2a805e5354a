/*
 * Orders answers and turns lengths, totals and difficulty into scores and stars. The text
 * comparison settles the length first, so its loop can index both words with one counter; the
 * pointer overload settles nulls before it reads a word.
 */
#include "wordplay/answer_info.h"

#include <algorithm>

namespace qv {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

void BonusLetter::SetBonusType(int value) {
  bonusType = value == 1 ? BonusType::Letter : value == 2 ? BonusType::Star : BonusType::None;
}

int AnswerInfo::CompareTo(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = Lower(a[i]);
    const char y = Lower(b[i]);
    // Compared as unsigned, so bytes above 127 sort after ASCII even where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  return 0;
}

int AnswerInfo::CompareTo(const AnswerInfo* a, const AnswerInfo* b) {
  if (a == nullptr || b == nullptr) {
    if (a != nullptr) return 1;
    return b != nullptr ? -1 : 0;
  }
  return CompareTo(std::string_view(a->word), std::string_view(b->word));
}

// With 5 letters, total 300 and penalty 20, the share is 90 and 90 - 20 = 70 beats the base of 50;
// with total 200 it is 40, so the base stands.
int AnswerInfo::GetScores(int numLetters, int total, bool useShare, int penalty) {
  if (numLetters < 2) return 0;
  const int base = 10 * numLetters;
  const float share = static_cast<float>(total) * 0.3f;
  if (share > static_cast<float>(penalty) && useShare) {
    const int t = static_cast<int>(share) - penalty;
    return base < t ? t : base;
  }
  return base;
}

int AnswerInfo::GetOneStarScore(int total) {
  return static_cast<int>(static_cast<float>(total) * 0.3f);
}

float AnswerInfo::ConvertDifficulty2Star(float difficulty) {
  // Clamp in float first so a huge difficulty cannot overflow the integer cast.
  float hundreds = difficulty / 100.0f;
  if (!(hundreds >= 2.0f)) hundreds = 2.0f;  // also catches NaN
  if (hundreds > 9.0f) hundreds = 9.0f;
  // The cast drops the part below a full hundred: 450 gives 4.5, then 4, and returns about 1.33.
  const int n = static_cast<int>(hundreds);
  return static_cast<float>(n) / 3.0f;
}

int AnswerInfo::ConvertWordLength2Star(int length) {
  if (length < 3) return 0;
  switch (length) {
    case 3:
    case 4:
      return 1;
    case 5:
      return 2;
    case 6:
      return 3;
    case 7:
      return 5;
    default:
      return 11;
  }
}

}  // namespace qv
