/*
 * Applies one operation: a right one raises MatchedCount, capped at targetCount; a wrong one takes
 * a chance, even below zero.
 */
#include "battles/battle_player_info.h"

#include <algorithm>
#include <string>

#include "engine/util/log.h"

namespace qv {

void BattlePlayerInfo::PreformOperation(bool correct) {
  if (correct) {
    MatchedCount = std::clamp(MatchedCount + 1, 0, targetCount);
    return;
  }
  chance -= 1;
  Log::Info("operation wrong ,left chance -> " + std::to_string(chance));
}

}  // namespace qv
