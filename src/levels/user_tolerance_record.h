/*
 * Plain records that list their fields by name in Fields, so that one visitor can walk them for
 * storage. UserToleranceRecord is the root and holds the per-level items and the logged difficulty
 * requests.
 */
#pragma once
// The stored form of the tolerance tracker's history ("utolrssss.dat"): one item per recent main
// level, oldest first, trimmed to UserToleranceTracker::kMaxItems.
#include <string>
#include <vector>

namespace qv {

struct UserToleranceItem {
  int Level = 0;
  float Difficulty = 0;
  // Filled when a level the tracker already follows is updated as passed; 0 before that.
  float CurDifficultyBase = 0;
  int WordLength = 0;
  int ErrorCount = 0;
  int UsedHintCnt = 0;
  int UsedBigHintCnt = 0;
  int UsedBombCnt = 0;
  int Stars = 0;
  // False once the player was short of coins for a hint; such an item is left out of the error
  // averages.
  bool IsRecordValid = true;

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Difficulty", Difficulty);
    v("CurDifficultyBase", CurDifficultyBase);
    v("WordLength", WordLength);
    v("ErrorCount", ErrorCount);
    v("UsedHintCnt", UsedHintCnt);
    v("UsedBigHintCnt", UsedBigHintCnt);
    v("UsedBombCnt", UsedBombCnt);
    v("Stars", Stars);
    v("IsRecordValid", IsRecordValid);
  }
};

struct RequestLevelDifficultyRecord {
  float CurDifficulty = 0;
  float NextDifficulty = 0;
  float HistoryErrorCnt = 0;
  float LastChapterErrorCnt = 0;
  float Level = 0;
  std::vector<std::string> Words;

  template <class V>
  void Fields(V& v) {
    v("CurDifficulty", CurDifficulty);
    v("NextDifficulty", NextDifficulty);
    v("HistoryErrorCnt", HistoryErrorCnt);
    v("LastChapterErrorCnt", LastChapterErrorCnt);
    v("Level", Level);
    v("Words", Words);
  }
};

struct UserToleranceRecord {
  static constexpr const char* kFileName = "utolrssss.dat";

  // Mirrors Items.size(); the tracker sets it again after loading, adding and trimming.
  int Count = 0;
  std::vector<UserToleranceItem> Items;
  std::vector<RequestLevelDifficultyRecord> requestRecords;

  template <class V>
  void Fields(V& v) {
    v("Count", Count);
    v("Items", Items);
    v("requestRecords", requestRecords);
  }
};

}  // namespace qv
