#pragma once
// Per-answer statistics of the level being played: wrong words tried before each answer, the
// boosters spent on it and the order answers were found in; kept in
// "usr_cur_pgr_stat/<level>". It also rates the player's ability answer by answer, chess-style.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "wordplay/answer_info.h"
#include "wordplay/level_info.h"

namespace qv {

class WordLevelInfo;

struct UserStatRecordItem {
  std::string answer;
  float score = 0;
  int illegals = 0;
  int useHints = 0;
  int useBigHints = 0;
  int useBombs = 0;
  int useAnswers = 0;
  bool completed = false;
  int inputWordOrder = 0;

  template <class V>
  void Fields(V& v) {
    v("answer", answer);
    v("score", score);
    v("illegals", illegals);
    v("useHints", useHints);
    v("useBigHints", useBigHints);
    v("useBombs", useBombs);
    v("useAnswers", useAnswers);
    v("completed", completed);
    v("inputWordOrder", inputWordOrder);
  }
};

struct UserStatRecord {
  static constexpr int kLengths = 7;

  int currentLevel = 0;
  int currentIllegals = 0;
  std::vector<int> currentIllegalsByLength = std::vector<int>(kLengths, 0);
  int currentUseHints = 0;
  int currentUseBigHints = 0;
  int currentUseBombs = 0;
  int currentUseAnswers = 0;
  float userAbility = 0;
  int startWordOrder = 0;
  std::vector<UserStatRecordItem> currentRecords;

  template <class V>
  void Fields(V& v) {
    v("currentLevel", currentLevel);
    v("currentIllegals", currentIllegals);
    v("currentIllegalsByLength", currentIllegalsByLength);
    v("currentUseHints", currentUseHints);
    v("currentUseBigHints", currentUseBigHints);
    v("currentUseBombs", currentUseBombs);
    v("currentUseAnswers", currentUseAnswers);
    v("userAbility", userAbility);
    v("startWordOrder", startWordOrder);
    v("currentRecords", currentRecords);
  }
};

class UserStatTracker {
 public:
  static constexpr const char* kFolder = "usr_cur_pgr_stat";
  static constexpr const char* kWordOrderKey = "current_word_order";

  static UserStatTracker& Instance();
  static void ResetInstance();

  // Prepares the record of level n for the main level, or for the crossword level when given.
  void Check(int levelNumber, const WordLevelInfo* mainLevel,
             const LevelInfo<CrossWordAnswer>* crossLevel);
  // Wrong and found words count per length 1..7; longer words count with the 7-letter ones.
  void Error(int wordLength);
  void Correct(std::string_view word);
  void UseHint(const std::vector<std::string>& words);
  void UseBigHint(const std::vector<std::string>& words);
  void UseBomb(const std::vector<std::string>& words);
  void UseAnswer(const std::vector<std::string>& words);
  void Save();

  UserStatRecordItem* Find(std::string_view word);
  float GetAnswerScore(const UserStatRecordItem& item) const;
  float GetPotentialAbility() const;
  void Finish(float ability);
  void SendStatistic(std::string_view tag);
  // The analytics text SendStatistic sends ("" without a record).
  std::string StatisticText() const;

  const UserStatRecord* Record() const { return has_record_ ? &record_ : nullptr; }
  // "usr_cur_pgr_stat/<n>".
  static std::string FileName(int levelNumber);
  // How far one answer moves the rating: less the stronger the player, so that an established
  // rating settles.
  static float GetK(float ability);

 private:
  void Fill(const WordLevelInfo* mainLevel, const LevelInfo<CrossWordAnswer>* crossLevel);
  static int LengthSlot(int wordLength);

  bool has_record_ = false;
  UserStatRecord record_;
};

}  // namespace qv
