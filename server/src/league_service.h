#pragma once
// Weekly leagues. Every player who opens the weekly list or earns stars in a week is placed in a
// group of their league for that week (groups hold up to group_size players). Stars earned that
// week (the rise of a level's best stars an upload reports) rank the group; robot players fill
// every group up to robot_rows rows so a thin league still has rivals. A robot's stars grow
// steadily over the week from a seed of its week, league, group and seat, so every request sees
// the same robots.
//
// The week ends on Monday 00:00 UTC. The first request after that closes every ended week once
// (a row in league_weeks marks it): each player with stars gets a place, the coins of that place
// and a league for the next week (the first `promote` places go up, the last `relegate` places
// go down). A player without stars keeps their league and gets no place. Last week's reward is
// claimed once: the claim flips the result's received flag in one statement, so two concurrent
// claims cannot both win.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "json_text.h"

namespace qvs {

class Connection;

struct LeagueRules {
  int group_size = 30;
  int robot_rows = 10;
  int promote = 3;
  int relegate = 3;
};

class LeagueService {
 public:
  static constexpr int kCodeNoReward = 132;
  static constexpr int kLeagues = 5;
  static constexpr int64_t kWeekSeconds = 7 * 24 * 3600;

  LeagueService(LeagueRules rules, std::function<int64_t()> clock);

  // "data" of level/weekHot; self is nullopt for a caller without a session.
  Json WeekHot(Connection& c, std::optional<int64_t> self);
  // Adds stars earned now to the caller's week.
  void AddStars(Connection& c, int64_t self, int64_t gain);
  // "data" of level/rewardReceive; refuses a reward already received or never earned.
  Json Claim(Connection& c, int64_t self);

  // Week number of a time (weeks start on Monday 00:00 UTC) and its start.
  static int64_t WeekOf(int64_t now);
  static int64_t WeekStart(int64_t week);
  // Coins of a place (1 is first) in a league; 0 past the tenth place.
  static int RewardCoins(int league, int place);

 private:
  // One row of a group, a player or a robot.
  struct Member {
    std::string id, name, picture;
    int64_t user = 0;  // 0: a robot
    int64_t stars = 0, level = 0, total_stars = 0;
  };
  void RollOver(Connection& c, int64_t week);
  int64_t Join(Connection& c, int64_t self, int64_t week);
  std::vector<Member> Group(Connection& c, int64_t week, int league, int64_t group, int64_t now);

  LeagueRules rules_;
  std::function<int64_t()> clock_;
};

}  // namespace qvs
