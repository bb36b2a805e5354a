#pragma once
// Last week's league result of the player, as the weekly rank reply gives it.
#include <string>

namespace qv {

class WeeklyLastResult {
 public:
  std::string Starts;
  std::string Ranking;
  std::string RewardCoins;
  bool IsReceive = false;
  std::string Winner;
  int LeagueLevel = 0;
};

}  // namespace qv
