#pragma once
// The weekly ranking as the game server's "level/weekHot" reply carries it: the player's own
// row, the end of the week, last week's result and one group of rows per league (league k is the
// group at position k - 1, whatever id the group carries).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/records/rank_user_info.h"
#include "ui/records/weekly_last_result.h"

namespace qv {

class JsonNode;

// A row object of the reply; a row without a star this week is not ranked (Ranking 0).
RankUserInfo ParseRankRow(const JsonNode& row);

class WeeklyRankGroup {
 public:
  std::string Id;
  std::vector<RankUserInfo> FriendItems;
};

class WeeklyRankingData {
 public:
  std::vector<RankUserInfo> friendItems;
  std::optional<RankUserInfo> myItem;
  std::optional<std::string> expireTime;
  std::optional<WeeklyLastResult> myLastInfo;
  std::vector<WeeklyRankGroup> rankListInfos;

  // nullopt when the text is not JSON at all; an empty record when it has no "data".
  static std::optional<WeeklyRankingData> Parse(std::string_view text);
};

enum class LeagueChange { Up = 0, Down = 1, Invariant = 2 };

// League names, 1 Iron to 5 Diamond; any other number is Iron.
std::string_view LeagueName(int league);
// Coins shown beside places 1 to 10 of a league; 0 past the tenth place.
int LeagueRewardNumber(int league, int place);
// +1 pointing up, -1 down, 0 neither, for this week's stars in a league.
int GetPromotionState(int stars, int league);
LeagueChange LeagueChangeOf(int lastLeague, int currentLeague);
// 0 to 2 for places 1 to 3, 3 for places 4 to 100, -1 otherwise.
int LeagueRankMedal(int place);
// The week's countdown: "{days part}{hh}:{mm}" for a span in seconds (negative counts as 0).
std::string WeekCountdownText(long long seconds);

}  // namespace qv
