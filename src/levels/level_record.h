/*
 * Plain data for the level history, described once for any visitor: each Fields template hands the
 * members and their keys to v one after the other. LevelRecord passes its two lists of
 * LevelRecordItem, so a visitor has to handle nested items as well as numbers and strings.
 */
#pragma once
// Which main levels were played and which skipped; kept as JSON in the preference
// "usr_cur_lvl_record_v3".
#include <memory>
#include <string>
#include <vector>

namespace qv {

// The declaration is enough for the shared_ptr below; code that looks inside the level must
// include its header.
class WordLevelInfo;

struct LevelRecordItem {
  int levelId = 0;
  std::vector<std::string> answers;
  std::shared_ptr<WordLevelInfo> levelInfo;  // not stored
  float difficulty = 0;
  // Stands for "not set". LevelRecord::Check treats 0 and below alike, so -100 beside a difficulty
  // of 2.5 becomes 2.5.
  float levelDifficulty = -100;
  float preLevelBehaviorScore = 0;
  int useHints = 0;
  int useBombs = 0;
  int useBigHints = 0;
  int illegalCount = 0;
  std::string letters;
  float LevelDifficultyBase = 0;
  float curLevelDifficulty = 0;
  int curLevelTolerance = 0;
  int historyToleranceInclude5 = 0;
  int historyToleranceExclude5 = 0;
  float curLevelErrorCnt = 0;
  float curLevelAvgErrorCnt = 0;
  float curLevelPropCnt = 0;
  float curLevelAvgPropCnt = 0;
  float curChapterErrorCnt = 0;
  float curChapterAvgErrorCnt = 0;
  float curChapterPropCnt = 0;
  float curChapterAvgPropCnt = 0;
  float historyErrorCnt = 0;
  float historyAvgErrorCnt = 0;
  float historyPropCnt = 0;
  float historyAvgPropCnt = 0;

  // Members go to v as they are, not as copies, so one visitor can read them and another fill
  // them. A new member has to be listed here too, or visitors never see it; changing a key cuts it
  // off from records already stored.
  template <class V>
  void Fields(V& v) {
    v("levelId", levelId);
    v("answers", answers);
    v("difficulty", difficulty);
    v("levelDifficulty", levelDifficulty);
    v("preLevelBehaviorScore", preLevelBehaviorScore);
    v("useHints", useHints);
    v("useBombs", useBombs);
    v("useBigHints", useBigHints);
    v("illegalCount", illegalCount);
    v("letters", letters);
    v("LevelDifficultyBase", LevelDifficultyBase);
    v("curLevelDifficulty", curLevelDifficulty);
    v("curLevelTolerance", curLevelTolerance);
    v("historyToleranceInclude5", historyToleranceInclude5);
    v("historyToleranceExclude5", historyToleranceExclude5);
    v("curLevelErrorCnt", curLevelErrorCnt);
    v("curLevelAvgErrorCnt", curLevelAvgErrorCnt);
    v("curLevelPropCnt", curLevelPropCnt);
    v("curLevelAvgPropCnt", curLevelAvgPropCnt);
    v("curChapterErrorCnt", curChapterErrorCnt);
    v("curChapterAvgErrorCnt", curChapterAvgErrorCnt);
    v("curChapterPropCnt", curChapterPropCnt);
    v("curChapterAvgPropCnt", curChapterAvgPropCnt);
    v("historyErrorCnt", historyErrorCnt);
    v("historyAvgErrorCnt", historyAvgErrorCnt);
    v("historyPropCnt", historyPropCnt);
    v("historyAvgPropCnt", historyAvgPropCnt);
  }
};

struct LevelRecord {
  std::vector<LevelRecordItem> PlayedLevels;
  std::vector<LevelRecordItem> SkippedLevels;

  template <class V>
  void Fields(V& v) {
    v("PlayedLevels", PlayedLevels);
    v("SkippedLevels", SkippedLevels);
  }

  // Items without a level difficulty of their own take their difficulty.
  void Check();
  // Appends to PlayedLevels; SkippedLevels stays as it is.
  void AddLevels(const std::vector<LevelRecordItem>& items);
  bool Contains(int levelId) const;
};

}  // namespace qv
