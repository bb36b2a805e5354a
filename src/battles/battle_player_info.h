#pragma once
// One participant's state during a battle; shared (not copied) by the battle, its display and the
// result dialog.
#include <memory>

#include "battles/match_player_info.h"

namespace qv {

class BattlePlayerInfo {
 public:
  BattlePlayerInfo(int order, int chances, int targetCount,
                   std::shared_ptr<qv::MatchPlayerInfo> player)
      : MatchPlayerInfo(std::move(player)),
        Order(order),
        targetCount(targetCount),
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
  bool IsUser() const { return MatchPlayerInfo && MatchPlayerInfo->isUser; }

  // A right operation toward the target (never past it), or a chance lost.
  void PreformOperation(bool correct);
  void Resume() { chance = startChance; }
};

}  // namespace qv
