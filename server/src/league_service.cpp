/*
 * Runs weekly star leagues on the caller's database connection, keeping no state of its own beyond
 * the rules and a clock. No timer closes a week: listing, adding stars and claiming each first
 * close the ended weeks that are still open, then work on the current one. Listing and adding
 * stars next place the player in a group, and that placement reads the league which closing the
 * previous week stored. Ranking merges stored players with robots computed on the fly, and the
 * same ranking serves both the live list and the final results.
 */
#include "league_service.h"

#include <algorithm>
#include <string>

#include "database.h"
#include "refusal.h"

namespace qvs {
namespace {

constexpr int64_t kDay = 24 * 3600;

// A robot's name is picked by seed modulo the length of this list, so adding or removing a name
// renames robots in the running week too.
constexpr const char* kRobotNames[] = {"Mia",  "Leo",  "Ava",  "Noah", "Ivy",  "Finn", "Zoe",
                                       "Owen", "Ruby", "Eli",  "Nora", "Jude", "Lila", "Max",
                                       "Cleo", "Theo", "Iris", "Hugo", "Esme", "Axel"};

// A steady mix of the numbers a robot is made from (splitmix64).
uint64_t Mix(uint64_t x) {
  // Unsigned arithmetic wraps by definition, so the result is the same on every platform. Robots
  // are recomputed for each request, so any change to these steps swaps them all at once, in the
  // middle of a week.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::string DisplayName(const std::string& name, int64_t id) {
  return name.empty() ? "Player " + std::to_string(id) : name;
}

}  // namespace

LeagueService::LeagueService(LeagueRules rules, std::function<int64_t()> clock)
    : rules_(rules), clock_(std::move(clock)) {}

// Both divisions round down, also for times before 1970, where C++ would round towards zero. Time
// -1 gives day -1, not 0; day 3 (a Sunday) gives 6 / 7 = week 0 and day 4 gives 7 / 7 = week 1.
int64_t LeagueService::WeekOf(int64_t now) {
  // 1970-01-01 was a Thursday: day 4 is the first Monday.
  const int64_t day = now >= 0 ? now / kDay : (now - kDay + 1) / kDay;
  return (day + 3) >= 0 ? (day + 3) / 7 : (day + 3 - 6) / 7;
}

// The inverse of WeekOf for the first second of a week: week 1 starts at (7 - 3) days = 345600,
// which WeekOf maps back to 1.
int64_t LeagueService::WeekStart(int64_t week) { return (week * 7 - 3) * kDay; }

int LeagueService::RewardCoins(int league, int place) {
  static constexpr int kTable[kLeagues][4] = {{250, 200, 150, 50},
                                              {500, 400, 250, 150},
                                              {1000, 750, 500, 250},
                                              {1500, 1000, 800, 350},
                                              {2000, 1500, 1000, 500}};
  // Place 0 stands for a player without stars and earns nothing, like any place past the tenth.
  if (place < 1 || place > 10) return 0;
  const int row = league >= 1 && league <= kLeagues ? league - 1 : 0;
  // Places 1 and 2 have a column each, 3 to 5 share the third and 6 to 10 the last. League 3,
  // place 4 reads row 2, slot 2: 500 coins.
  const int slot = place == 1 ? 0 : place == 2 ? 1 : place <= 5 ? 2 : 3;
  return kTable[row][slot];
}

// Builds one group's ranking, best first, as of the time `now`. The league must be at least 1,
// since the robots' level is taken modulo 200 * league.
std::vector<LeagueService::Member> LeagueService::Group(Connection& c, int64_t week, int league,
                                                        int64_t group, int64_t now) {
  Rows r = c.Run(
      "SELECT m.user_id, u.name, u.picture, m.stars, "
      "(SELECT COALESCE(MAX(l.level), 0) FROM level_results l WHERE l.user_id = m.user_id), "
      "(SELECT COALESCE(MAX(l.total_stars), 0) FROM level_results l WHERE l.user_id = m.user_id) "
      "FROM league_members m JOIN users u ON u.id = m.user_id "
      "WHERE m.week = ?1 AND m.league = ?2 AND m.group_no = ?3",
      {week, int64_t{league}, group});
  std::vector<Member> rows;
  for (size_t i = 0; i < r.size(); ++i) {
    Member m;
    m.user = r.Int(i, 0);
    m.id = std::to_string(m.user);
    m.name = DisplayName(r.Text(i, 1), m.user);
    m.picture = r.Text(i, 2);
    m.stars = r.Int(i, 3);
    m.level = r.Int(i, 4);
    m.total_stars = r.Int(i, 5);
    rows.push_back(std::move(m));
  }
  // Robots earn their week's stars evenly over the week; a closed week shows their final count.
  const int64_t start = WeekStart(week);
  // The share of the week that has passed, held to 0..1. Closing a week passes the start of the
  // next one, which gives exactly 1 and so the robots' full targets.
  const double done =
      std::clamp(static_cast<double>(now - start) / static_cast<double>(kWeekSeconds), 0.0, 1.0);
  // Robots take the seats after the players: with 4 players and 10 rows they hold seats 4 to 9.
  // When a fifth player joins, only the robot of seat 4 disappears; the others keep their seats,
  // and with them their seeds, names and stars.
  for (int seat = static_cast<int>(rows.size()); seat < rules_.robot_rows; ++seat) {
    const uint64_t seed =
        Mix(static_cast<uint64_t>(week) * 1000003u + static_cast<uint64_t>(league) * 10007u +
            static_cast<uint64_t>(group) * 101u + static_cast<uint64_t>(seat));
    Member m;
    m.id = "robot-" + std::to_string(week) + "-" + std::to_string(league) + "-" +
           std::to_string(group) + "-" + std::to_string(seat);
    m.name = kRobotNames[seed % std::size(kRobotNames)];
    // League 1 gives targets of 10 to 89 and league 5 of 10 to 249. A target of 49 shows 24 stars
    // at half the week, as the fraction is cut off.
    const int64_t target = static_cast<int64_t>(10 + (seed >> 8) % (40 + 40 * league));
    m.stars = static_cast<int64_t>(static_cast<double>(target) * done);
    m.level = 20 + static_cast<int64_t>((seed >> 20) % (200 * league));
    m.total_stars = m.level * 2;
    rows.push_back(std::move(m));
  }
  // More stars first; at a tie players before robots, then the earlier id.
  std::stable_sort(rows.begin(), rows.end(), [](const Member& a, const Member& b) {
    if (a.stars != b.stars) return a.stars > b.stars;
    if ((a.user == 0) != (b.user == 0)) return a.user != 0;
    return a.user != 0 ? a.user < b.user : a.id < b.id;
  });
  return rows;
}

// Writes the results of every earlier week that has members but no closing mark, oldest first.
// Weeks nobody joined are not seen here and need no mark.
void LeagueService::RollOver(Connection& c, int64_t week) {
  Rows open = c.Run(
      "SELECT DISTINCT week FROM league_members WHERE week < ?1 AND week NOT IN "
      "(SELECT week FROM league_weeks) ORDER BY week",
      {week});
  for (size_t w = 0; w < open.size(); ++w) {
    const int64_t ended = open.Int(w, 0);
    // A concurrent request that closes the same week waits here and then finds it closed.
    Rows mark = c.Run(
        "INSERT INTO league_weeks (week, closed_at) VALUES (?1, ?2) ON CONFLICT (week) DO NOTHING",
        {ended, clock_()});
    // Only the request whose insert added the mark goes on to write this week's results.
    if (mark.changed() != 1) continue;
    Rows groups = c.Run(
        "SELECT DISTINCT league, group_no FROM league_members WHERE week = ?1 "
        "ORDER BY league, group_no",
        {ended});
    for (size_t g = 0; g < groups.size(); ++g) {
      const int league = static_cast<int>(groups.Int(g, 0));
      const int64_t group = groups.Int(g, 1);
      std::vector<Member> rows = Group(c, ended, league, group, WeekStart(ended + 1));
      const int n = static_cast<int>(rows.size());
      // The id of the top row, which can be a robot's.
      const std::string winner = rows.empty() ? std::string() : rows.front().id;
      for (int i = 0; i < n; ++i) {
        const Member& m = rows[static_cast<size_t>(i)];
        if (m.user == 0) continue;
        // Robots count in the places: a player behind two robots is third. Without stars the place
        // is 0, which also rules out both promotion and relegation below.
        const int place = m.stars > 0 ? i + 1 : 0;
        int next = league;
        // Promotion is tested first, so it wins where a small group makes the two ranges overlap.
        // With 10 rows and 3 to relegate, places 8 to 10 go down; the top and bottom leagues hold
        // at their ends.
        if (place > 0 && place <= rules_.promote) {
          next = std::min(kLeagues, league + 1);
        } else if (place > 0 && place > n - rules_.relegate) {
          next = std::max(1, league - 1);
        }
        c.Run(
            "INSERT INTO league_results (user_id, week, league, ranking, stars, reward_coins, "
            "winner_id, next_league, received) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 0) "
            "ON CONFLICT (user_id, week) DO NOTHING",
            {m.user, ended, int64_t{league}, int64_t{place}, m.stars,
             int64_t{RewardCoins(league, place)}, winner, int64_t{next}});
      }
    }
  }
}

// Returns the player's league for the week, placing them first if they have no row yet. RollOver
// must have run before, or last week's promotion or relegation would not be in the results read
// here.
int64_t LeagueService::Join(Connection& c, int64_t self, int64_t week) {
  // The player's row is locked so two requests of one player place them once.
  c.Run(std::string("SELECT id FROM users WHERE id = ?1") + c.ForUpdate(), {self});
  Rows mine =
      c.Run("SELECT league FROM league_members WHERE user_id = ?1 AND week = ?2", {self, week});
  if (!mine.empty()) return mine.Int(0, 0);
  // A new player starts in league 1. Otherwise the latest result decides, however many weeks ago
  // it was, so a pause does not cost the league; the latest membership is used only when there is
  // no result at all.
  int64_t league = 1;
  Rows result =
      c.Run("SELECT next_league FROM league_results WHERE user_id = ?1 ORDER BY week DESC LIMIT 1",
            {self});
  if (!result.empty()) {
    league = result.Int(0, 0);
  } else {
    Rows before = c.Run(
        "SELECT league FROM league_members WHERE user_id = ?1 ORDER BY week DESC LIMIT 1", {self});
    if (!before.empty()) league = before.Int(0, 0);
  }
  league = std::clamp<int64_t>(league, 1, kLeagues);
  // The lowest numbered group with a free place is filled first, which keeps the number of thin
  // groups down.
  Rows room = c.Run(
      "SELECT group_no FROM league_members WHERE week = ?1 AND league = ?2 GROUP BY group_no "
      "HAVING COUNT(*) < ?3 ORDER BY group_no LIMIT 1",
      {week, league, int64_t{rules_.group_size}});
  int64_t group = 0;
  if (!room.empty()) {
    group = room.Int(0, 0);
  } else {
    // All groups are full or none exists. With groups 0 and 1 this gives 2; with no rows MAX is
    // null, and COALESCE turns that into group 0.
    Rows last = c.Run(
        "SELECT COALESCE(MAX(group_no) + 1, 0) FROM league_members WHERE week = ?1 AND "
        "league = ?2",
        {week, league});
    group = last.Int(0, 0);
  }
  c.Run(
      "INSERT INTO league_members (user_id, week, league, group_no, stars, updated_at) "
      "VALUES (?1, ?2, ?3, ?4, 0, ?5) ON CONFLICT (user_id, week) DO NOTHING",
      {self, week, league, group, clock_()});
  return league;
}

void LeagueService::AddStars(Connection& c, int64_t self, int64_t gain) {
  const int64_t week = WeekOf(clock_());
  RollOver(c, week);
  Join(c, self, week);
  // A gain of zero or less changes no stars, but the player has already been placed in the week by
  // then.
  if (gain <= 0) return;
  c.Run(
      "UPDATE league_members SET stars = stars + ?1, updated_at = ?2 WHERE user_id = ?3 AND "
      "week = ?4",
      {gain, clock_(), self, week});
}

Json LeagueService::WeekHot(Connection& c, std::optional<int64_t> self) {
  // The clock is read once, so the week and the robots' progress belong to the same moment even
  // when a request falls on the week's end.
  const int64_t now = clock_();
  const int64_t week = WeekOf(now);
  RollOver(c, week);
  // League 0 matches none of the leagues in the loop, so a caller without a session sees the first
  // group of each.
  int64_t own_league = 0, own_group = 0;
  if (self) {
    own_league = Join(c, *self, week);
    Rows g = c.Run("SELECT group_no FROM league_members WHERE user_id = ?1 AND week = ?2",
                   {*self, week});
    if (!g.empty()) own_group = g.Int(0, 0);
  }
  Json data = Json::object();
  Json lists = Json::array();
  for (int league = 1; league <= kLeagues; ++league) {
    // Another league shows its first group.
    const int64_t group = league == own_league ? own_group : 0;
    std::vector<Member> rows = Group(c, week, league, group, now);
    Json infos = Json::array();
    for (size_t i = 0; i < rows.size(); ++i) {
      const Member& m = rows[i];
      const int64_t ranking = m.stars > 0 ? static_cast<int64_t>(i) + 1 : 0;
      Json row = {{"userId", m.id},
                  {"name", m.name},
                  {"profileUrl", m.picture},
                  {"stars", m.stars},
                  {"ranking", ranking},
                  {"level", m.level},
                  {"totalStars", m.total_stars},
                  {"leagueLevel", league}};
      // The copy for the caller must be taken before the row is moved into the list.
      if (self && m.user == *self) data["user"] = row;
      infos.push_back(std::move(row));
    }
    lists.push_back(Json{{"levelId", league}, {"levelInfos", std::move(infos)}});
  }
  data["expireTime"] = WeekStart(week + 1);
  if (self) {
    Rows last = c.Run(
        "SELECT stars, ranking, reward_coins, received, winner_id, league FROM league_results "
        "WHERE user_id = ?1 AND week = ?2",
        {*self, week - 1});
    if (!last.empty()) {
      data["lastInfo"] = Json{{"stars", last.Int(0, 0)},       {"ranking", last.Int(0, 1)},
                              {"rewardCoins", last.Int(0, 2)}, {"isReceive", last.Int(0, 3) != 0},
                              {"winner", last.Text(0, 4)},     {"leagueLevel", last.Int(0, 5)}};
    }
  }
  data["lists"] = std::move(lists);
  return data;
}

Json LeagueService::Claim(Connection& c, int64_t self) {
  const int64_t week = WeekOf(clock_());
  // Last week's result may not exist until this closes the week, so a claim that is the first
  // request of a new week depends on it.
  RollOver(c, week);
  Rows claimed = c.Run(
      "UPDATE league_results SET received = 1 WHERE user_id = ?1 AND week = ?2 AND received = 0",
      {self, week - 1});
  // Nothing changed means there is no result for last week or it was already received. A result
  // worth 0 coins still counts as a claim and returns 0.
  if (claimed.changed() != 1) throw Refusal{200, kCodeNoReward, "No reward to receive"};
  Rows coins = c.Run("SELECT reward_coins FROM league_results WHERE user_id = ?1 AND week = ?2",
                     {self, week - 1});
  return Json{{"rewardCoins", coins.empty() ? 0 : coins.Int(0, 0)}};
}

}  // namespace qvs
