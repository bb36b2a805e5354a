#pragma once
// What the player does in the level being played, per game type: wrong words, props, shuffles,
// spins, videos and shop visits, plus running totals over the current chapter and the whole run.
// Memory only: every run starts from zero. Wrong words and hints are also reported to the
// behaviour statistics, and a level's start to the tolerance tracker.
//
// The per-level counters belong to the type's currentLevel; recording for another level starts
// them over (the level reset) and a query for another level answers 0.
#include <cstdint>
#include <map>
#include <string_view>

#include "core/player/play_stats_game_type.h"

namespace qv {

class UserBehaviorStats;
class WordLevelInfo;

struct PlayStatsRecord {
  int currentLevel = 0;
  int illegalCount = 0;
  int useHintCount = 0;
  int useBigHintCount = 0;
  int useBombCount = 0;
  int useAnswerCount = 0;
  int useShuffleCount = 0;
  int useAnswerCountBeforeIllegal = 0;
  int tempIllegalCntBeforeQuit = 0;
  int tempIllegalCntForReward = 0;
  int tempIllegalCntForHintGuide = 0;
  int spinCount = 0;
  int watchVideoCount = 0;
  int openShopCount = 0;
  int validIllegalCount = 0;
  int historyIllegalCount = 0;
  int historyWordLength = 0;
  int curLevelWordLength = 0;
  int historyChapterWordLength = 0;
  int historyPropCount = 0;
  int historyChapterIllegalCount = 0;
  int historyChapterPropCount = 0;

  // The level reset: the per-level counters to 0; the level, the word lengths, the reward and
  // hint-guide counters and every total stay.
  void Reset();
};

class PlayStatsRecorder {
 public:
  static constexpr int kStuckCredits = 50;

  static PlayStatsRecorder& Instance();
  // A fresh recorder (a new run in tests).
  static void ResetInstance();

  // The behaviour statistics (and their tolerance tracker) reported to; null means the master
  // object's (GameMaster::userData). Without either nothing is reported.
  void UseBehaviorStats(UserBehaviorStats* stats) { stats_ = stats; }
  // The behaviour statistics in use, or null.
  UserBehaviorStats* Stats() const;

  // Records for Main, CrossChallenge and Constellation; GambleChallenge has none and is never
  // recorded (asking for it is logged and answers 0).
  std::map<PlayStatsGameType, PlayStatsRecord> UserInfos;

  void RecordWordLength(int level, const WordLevelInfo* info, PlayStatsGameType type);
  void RecordIllegalLevel(int level, PlayStatsGameType type);
  void RecordOkLevel(int level, PlayStatsGameType type);
  void RecordUseHint(int level, PlayStatsGameType type);
  void RecordBigHintLevel(int level, PlayStatsGameType type);
  void RecordUseBomb(int level, PlayStatsGameType type);
  void RecordUseShuffle(int level, PlayStatsGameType type);
  void RecordLuckSpinCnt(int level, PlayStatsGameType type);
  void RecordWacthVideoCnt(int level, PlayStatsGameType type);
  void RecordOpenShopCnt(int level, PlayStatsGameType type);
  // A prop that revealed count letters counts as the wrong words the player's history rate
  // gives for them.
  void RecordPropEquivalentErrorCnt(int count, PlayStatsGameType type);
  // The current level, the local wall-clock seconds of "last_cross_challenge_time" (0 when
  // absent) and the text, to the platform.
  void RecordCurrentStatus(std::string_view status, PlayStatsGameType type);

  int GetIllegalCount(int level, PlayStatsGameType type) const;
  int GetValidIllegalCount(int level, PlayStatsGameType type) const;
  int GetIllegalCntBeforeQuit(int level, PlayStatsGameType type) const;
  int GetUseHintCount(int level, PlayStatsGameType type) const;
  int GetUseBigHintCount(int level, PlayStatsGameType type) const;
  int GetUseBombCount(int level, PlayStatsGameType type) const;
  int GetShuffleCount(int level, PlayStatsGameType type) const;
  int GetLuckSpinCnt(int level, PlayStatsGameType type) const;
  // A shop visit or video in the level and fewer credits than a hint needs.
  bool IsStucked(int level, PlayStatsGameType type) const;

  int GetCurLevelErrorCnt(PlayStatsGameType type) const;
  int GetCurLevelVideoCnt(PlayStatsGameType type) const;
  int GetCurLevelPropCnt(PlayStatsGameType type) const;
  int GetCurChapterErrorCnt(PlayStatsGameType type) const;
  int GetCurChapterPropCnt(PlayStatsGameType type) const;
  int GetHistoryErrorCnt(PlayStatsGameType type) const;
  int GetHistoryPropCnt(PlayStatsGameType type) const;
  // The main record's counts over the asked type's letters (a zero count of letters gives the
  // division's infinity or NaN).
  float GetCurLevelAvgErrorCnt(PlayStatsGameType type) const;
  float GetCurLevelAvgPropCnt(PlayStatsGameType type) const;
  float GetCurChapterAvgErrorCnt(PlayStatsGameType type) const;
  float GetCurChapterAvgPropCnt(PlayStatsGameType type) const;
  float GetHistoryAvgErrorCnt(PlayStatsGameType type) const;
  float GetHistoryAvgPropCnt(PlayStatsGameType type) const;

 private:
  PlayStatsRecorder();

  PlayStatsRecord* Find(PlayStatsGameType type);
  const PlayStatsRecord* Find(PlayStatsGameType type) const;
  // The type's record with the level reset done when level is not its current one.
  PlayStatsRecord* ForLevel(int level, PlayStatsGameType type);
  // The counter when level is the type's current one, else 0.
  int AtLevel(int level, PlayStatsGameType type, int PlayStatsRecord::*field) const;
  int Field(PlayStatsGameType type, int PlayStatsRecord::*field) const;
  float MainOver(int PlayStatsRecord::*numerator, PlayStatsGameType type,
                 int PlayStatsRecord::*denominator) const;

  UserBehaviorStats* stats_ = nullptr;
};

}  // namespace qv
