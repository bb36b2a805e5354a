/*
 * Holds the battle's records and the rules a robot plays by. A robot is a participant with a
 * RobotCapacity: Setup plans its first operation, and Seek, polled with the current time, carries
 * the plan out once its think time is over and plans the next. Both times must come from the same
 * clock. MoleOnlineOdds supplies capacities and keeps one shared count of levels won and played.
 */
#pragma once
// Stand-in for the battle records until the match dialog's records land; same names and rules.
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/scene_context.h"

namespace qv {

class MatchPlayerInfo {
 public:
  bool isUser = false;
  std::string playerName;
  std::string headUrl;
  int isReadyState = 0;
};

class BattlePlayerInfo {
 public:
  BattlePlayerInfo(int order, int chances, int target, std::shared_ptr<qv::MatchPlayerInfo> player)
      : MatchPlayerInfo(std::move(player)),
        Order(order),
        targetCount(target),
        chance(chances),
        startChance(chances) {}
  virtual ~BattlePlayerInfo() = default;

  std::shared_ptr<qv::MatchPlayerInfo> MatchPlayerInfo;
  int MatchedCount = 0;
  int Order = 0;
  int targetCount = 0;
  int chance = 0;
  int startChance = 0;
  int score = 0;

  float FinishPro() const {
    return targetCount > 0 ? static_cast<float>(MatchedCount) / static_cast<float>(targetCount) : 0;
  }
  bool IsComplete() const { return MatchedCount >= targetCount; }
  bool IsFail() const { return chance < 1; }
  void PreformOperation(bool correct) {
    if (correct) {
      MatchedCount = MatchedCount + 1 > targetCount ? targetCount : MatchedCount + 1;
    } else {
      chance -= 1;
    }
  }
  void Resume() { chance = startChance; }
};

struct RobotCapacity {
  int robotClass = 0;
  std::vector<float> thinkTime_beta;
  std::vector<int> operationResult_beta;
  float GetBetaThinkTime(int n) const {
    if (thinkTime_beta.empty()) return 1.0f;
    // Think times wrap round, while results past the end of their list count as right: with 3
    // times, n = 4 reads entry 1.
    return thinkTime_beta[static_cast<size_t>(n) % thinkTime_beta.size()];
  }
  int GetBetaOperation(int n) const {
    return n >= static_cast<int>(operationResult_beta.size())
               ? 1
               : operationResult_beta[static_cast<size_t>(n)];
  }
};

class RobotBattleInfo : public BattlePlayerInfo {
 public:
  using BattlePlayerInfo::BattlePlayerInfo;
  float pendingThinkTime = 0;
  float lastOperationTime = 0;
  bool operationResult = false;
  int operationCount = 0;
  RobotCapacity capacity;

  void Setup(const RobotCapacity& c, float now) {
    capacity = c;
    RefreshOperation(now);
  }
  void RefreshOperation(float now) {
    lastOperationTime = now;
    // Counted before the lookups, so the first plan reads entry 1, not 0. With results {0, 1, 0,
    // 1} the robot goes right, wrong, right, then right from there on.
    operationCount += 1;
    operationResult = capacity.GetBetaOperation(operationCount) == 1;
    pendingThinkTime = capacity.GetBetaThinkTime(operationCount);
  }
  // The return value tells whether the robot acted, correct tells how. False means it is still
  // thinking, is out or has reached its target.
  bool Seek(float now, bool& correct) {
    correct = false;
    if (IsFail() || IsComplete() || now - lastOperationTime < pendingThinkTime) return false;
    if (operationResult) {
      PreformOperation(true);
      correct = true;
    } else {
      PreformOperation(false);
    }
    RefreshOperation(now);
    return true;
  }
};

class MoleOnlineOdds {
 public:
  static MoleOnlineOdds& Instance() {
    static MoleOnlineOdds odds;
    return odds;
  }
  int winLevelCount = 0;
  int TotalLevelCount = 0;
  float Odds() const {
    return static_cast<float>(winLevelCount) / static_cast<float>(TotalLevelCount);
  }
  bool IsOpenDynamicCal() const { return TotalLevelCount >= 5; }
  void LevelFinish(bool win) {
    if (win) ++winLevelCount;
    ++TotalLevelCount;
  }
  RobotCapacity GetRandomCapacity(int c) {
    RobotCapacity r;
    r.robotClass = c;
    r.thinkTime_beta = {2.5f, 3.0f, 3.5f};
    r.operationResult_beta = {0, 1, 0, 1};
    return r;
  }
};

}  // namespace qv
