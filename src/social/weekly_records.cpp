/*
 * Turns the text of a weekly ranking reply into a WeeklyRankingData, passing the player's own row
 * and the listed rows through ParseRankRow so that both follow the same no-star rule. The other
 * functions work out display values from plain numbers: league name, coins, arrow, medal and
 * countdown. They share no state and can be called in any order. Leagues count from 1 and become
 * zero-based table positions inside the lookups.
 */
#include "social/weekly_records.h"

#include <algorithm>
#include <cstdio>

#include "engine/data/json_node.h"

namespace qv {
namespace {

// Numbers and texts alike become the text the server meant.
std::string TextOf(const JsonNode& node) { return node.Exists() ? node.Value() : std::string(); }

}  // namespace

RankUserInfo ParseRankRow(const JsonNode& row) {
  RankUserInfo info;
  info.Id = TextOf(row["userId"]);
  info.Name = TextOf(row["name"]);
  info.Pic = TextOf(row["profileUrl"]);
  info.Stars = row["stars"].AsInt();
  info.Ranking = row["ranking"].AsInt();
  // A player without a star this week is not ranked, whatever place was sent.
  if (info.Stars == 0) info.Ranking = 0;
  info.Level = row["level"].AsInt();
  info.TotalStars = row["totalStars"].AsInt();
  info.LeagueLevel = row["leagueLevel"].AsInt();
  return info;
}

std::optional<WeeklyRankingData> WeeklyRankingData::Parse(std::string_view text) {
  std::string error;
  JsonNode doc = JsonNode::Parse(text, &error);
  if (doc.IsMissing()) return std::nullopt;
  WeeklyRankingData record;
  const JsonNode& data = doc["data"];
  // A "data" that is null, a list or a plain value gives the same empty record as one that is
  // absent.
  if (!data.IsObject()) return record;
  if (data["user"].IsObject()) record.myItem = ParseRankRow(data["user"]);
  // TextOf tests only that a node exists, so null is ruled out here to leave expireTime unset.
  if (data["expireTime"].Exists() && !data["expireTime"].IsNull()) {
    record.expireTime = TextOf(data["expireTime"]);
  }
  if (const JsonNode& last = data["lastInfo"]; last.IsObject()) {
    WeeklyLastResult result;
    result.Starts = TextOf(last["stars"]);
    result.Ranking = TextOf(last["ranking"]);
    result.RewardCoins = TextOf(last["rewardCoins"]);
    result.IsReceive = last["isReceive"].AsBool();
    result.Winner = TextOf(last["winner"]);
    result.LeagueLevel = last["leagueLevel"].AsInt();
    record.myLastInfo = std::move(result);
  }
  for (const JsonNode& group : data["lists"].Items()) {
    WeeklyRankGroup g;
    g.Id = TextOf(group["levelId"]);
    for (const JsonNode& row : group["levelInfos"].Items()) {
      if (row.IsObject()) g.FriendItems.push_back(ParseRankRow(row));
    }
    // Added even when it has no rows: the league is read from the position, so leaving out an
    // empty group would shift the later leagues.
    record.rankListInfos.push_back(std::move(g));
  }
  return record;
}

std::string_view LeagueName(int league) {
  static constexpr std::string_view kNames[] = {"Iron", "Bronze", "Silver", "Golden", "Diamond"};
  return league >= 1 && league <= 5 ? kNames[league - 1] : kNames[0];
}

int LeagueRewardNumber(int league, int place) {
  static constexpr int kTable[5][4] = {{250, 200, 150, 50},
                                       {500, 400, 250, 150},
                                       {1000, 750, 500, 250},
                                       {1500, 1000, 800, 350},
                                       {2000, 1500, 1000, 500}};
  if (place < 1 || place > 10) return 0;
  const int row = league >= 2 && league <= 5 ? league - 1 : 0;
  // Places 3 to 5 share a column, and so do 6 to 10. League 3, place 4 reads row 2, slot 2: 500
  // coins.
  const int slot = place == 1 ? 0 : place == 2 ? 1 : place <= 5 ? 2 : 3;
  return kTable[row][slot];
}

int GetPromotionState(int stars, int league) {
  static constexpr int kDownBelow[] = {0, 50, 80, 120, 200};
  if (stars >= 400) return 1;
  // The first entry is never read, as league 1 cannot go down. In league 3 the limit is 80: 79
  // stars give -1, 80 give 0.
  if (league >= 2 && league <= 5 && stars < kDownBelow[league - 1]) return -1;
  return 0;
}

LeagueChange LeagueChangeOf(int lastLeague, int currentLeague) {
  if (currentLeague < lastLeague) return LeagueChange::Down;
  if (currentLeague == lastLeague) return LeagueChange::Invariant;
  return LeagueChange::Up;
}

int LeagueRankMedal(int place) {
  if (place >= 1 && place <= 3) return place - 1;
  if (place >= 4 && place <= 100) return 3;
  return -1;
}

std::string WeekCountdownText(long long seconds) {
  seconds = std::max(0LL, seconds);
  const long long days = seconds / 86400;
  // Whole units only, leftover seconds are dropped: 93784 s is 1 day, 2 hours, 3 minutes and 4
  // seconds, shown as "1 day 02:03".
  const long long hours = seconds / 3600 % 24;
  const long long minutes = seconds / 60 % 60;
  std::string dayPart = days > 1    ? std::to_string(days) + " days "
                        : days == 1 ? std::string("1 day ")
                                    : std::string("   ");
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld", hours, minutes);
  return dayPart + clock;
}

}  // namespace qv
