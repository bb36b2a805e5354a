#pragma once
// One player row of a rank list.
#include <string>

namespace qv {

class RankUserInfo {
 public:
  std::string Id;
  std::string Name;
  std::string Pic;
  int Stars = 0;
  int Level = 0;
  int TotalStars = 0;
  int Ranking = 0;
  int LeagueLevel = 0;
};

}  // namespace qv
