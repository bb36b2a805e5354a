#pragma once
// How the player fared on the recent main levels ("utolrssss.dat", oldest first, at most 25
// items) and the adaptive decisions taken from it: the difficulty base of the next level
// requests, the skip offer, the star-unlock step, the user-group history and further tests.
// A JSON copy of the record is kept under "key_played_record". The behaviour statistics own the
// one tracker of a run.
//
// Chapters are runs of five levels; a chapter starts at 5, 10, 15, ...
#include <array>
#include <string>
#include <vector>

#include "levels/user_tolerance_record.h"

namespace qv {

class WordLevelInfo;

class UserToleranceTracker {
 public:
  static constexpr const char* kDifficultyBaseKey = "crlvdfcb";
  static constexpr const char* kPlayedRecordKey = "key_played_record";
  static constexpr int kMaxItems = 25;

  // Loads the record and finds the item of the level being played; a missing or damaged file
  // starts an empty record.
  void OnInit();

  // Refreshes the item of the level being played from the play statistics, or starts one for a
  // newly entered level (an info is needed for that). A level already listed is taken up again.
  void UpdateUserTolerance(int level, const WordLevelInfo* info, bool passed, int stars);
  // UpdateUserTolerance, then the file and the JSON copy; failed writes are dropped (the next
  // save writes everything again).
  void SaveUserToleranceRecord(int level, const WordLevelInfo* info, bool passed, int stars);
  void SaveUserLogRecord();

  // "crlvdfcb" when set (not 0), else GetDefaultDifficultyBase.
  float GetCurrentLevelDifficultyBase();
  void RecordCurrentLevelDifficultyBase(float base);
  // The difficulty of the stored item with the fifth-lowest error count (the highest of them
  // with fewer items); the configured minimum without stored items.
  float GetDefaultDifficultyBase();

  // Wrong words per answer letter over the valid items before the current chapter.
  void CalHistoryAvgErrorCount();
  float GetHistoryAvgErrorCount();
  float GetLastChapterAvgErrorCount();
  int GetPastTenLevelsStars() const;
  int GetChapterLevelCnt() const;
  static bool IsNewChapter(int level);
  static bool IsInCurrentChapter(int a, int b);
  // Props per level over the newest 20 items; -1 before level 40 or with fewer than 5 items.
  float GetHistoryPropUsedRatio() const;

  void AddRequestLevelDifficultyRecord(int level, float current, float historyErrors,
                                       float lastChapterErrors, float next,
                                       std::vector<std::string> words);

  bool ShouldSkipLevel() const;
  bool ShouldEnableCarOnGameStart() const;
  bool ShouldChangeDifficultLevel() const;
  // [wrong words, hints] over the newest 10 items.
  std::array<int, 2> GetHistoryDateForUserGroup() const;

  static int CompareByLevel(const UserToleranceItem& a, const UserToleranceItem& b);
  static int CompareByErrorCount(const UserToleranceItem& a, const UserToleranceItem& b);
  static bool IsShortOfHintCoins();
  void TrimRecords();

  const UserToleranceRecord& record() const { return record_; }
  // The item of the level being played: a listed item, or a fresh one (level 0) not in the list.
  const UserToleranceItem& currentItem() const;
  float historyAvgErrorCount() const { return historyAvgErrorCount_; }

 private:
  UserToleranceItem& Current();
  // Counts of the level from the play statistics, the stars, and the validity.
  void Refresh(UserToleranceItem& item, int level, bool passed, int stars);
  // Sum of a field over the newest n items.
  template <class F>
  int SumNewest(size_t n, F field) const;

  UserToleranceRecord record_;
  int currentIndex_ = -1;  // into record_.Items; -1: detached_
  UserToleranceItem detached_;
  float historyAvgErrorCount_ = 0;
};

}  // namespace qv
