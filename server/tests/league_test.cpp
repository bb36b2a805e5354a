// Weekly leagues against the real server on both stores (scratch_store.h): the list of a week,
// the roll-over that closes it, and last week's reward claimed once. The server's clock is the
// test's, so a week passes by moving it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "database.h"
#include "game_server.h"
#include "json_text.h"
#include "league_service.h"
#include "live_server.h"
#include "scratch_store.h"
#include "support/temp_folder.h"

namespace {

using qvs::Json;
using qvs::LeagueService;

constexpr int64_t kMonday = 1'750'032'000;  // a Monday, 00:00 UTC
constexpr int64_t kWeek = LeagueService::kWeekSeconds;

using Account = qvs::test::Account;

class LeagueServerTest : public qvs::test::LiveServerTest {
 protected:
  LeagueServerTest() : LiveServerTest(kMonday + 3600) {}
  void Configure(qvs::ServerSettings& settings) override {
    // Small groups so a few players make several groups.
    settings.leagues.group_size = 4;
    settings.leagues.robot_rows = 6;
  }

  Json WeekHot(const Account& who) {
    Json r = Get(who, "/level/weekHot", {{"userId", who.id.empty() ? "0" : who.id}, {"type", "2"}});
    EXPECT_EQ(r["code"], 0) << r.dump();
    return r["data"];
  }

  // Best stars of a level; the week gains what the best rose by.
  void Upload(const Account& who, int level, int stars) {
    Json r = Post(
        who, "/level/dataUpload",
        Json{{"stars", stars}, {"level", level}, {"totalStars", 3 * level}, {"userId", who.id}});
    ASSERT_EQ(r["code"], 0) << r.dump();
  }

  Json Claim(const Account& who) {
    return Post(who, "/level/rewardReceive", Json{{"userId", who.id}});
  }

  static std::vector<std::string> Ids(const Json& group) {
    std::vector<std::string> ids;
    for (const Json& row : group["levelInfos"]) ids.push_back(row["userId"].get<std::string>());
    return ids;
  }
};

TEST(LeagueWeeks, WeeksStartOnMondayUtc) {
  EXPECT_EQ(LeagueService::WeekStart(LeagueService::WeekOf(kMonday)), kMonday);
  EXPECT_EQ(LeagueService::WeekOf(kMonday + kWeek - 1), LeagueService::WeekOf(kMonday));
  EXPECT_EQ(LeagueService::WeekOf(kMonday + kWeek), LeagueService::WeekOf(kMonday) + 1);
}

TEST(LeagueWeeks, RewardTableByLeagueAndPlace) {
  struct Case {
    int league, place, coins;
  } cases[] = {{1, 1, 250}, {1, 10, 50},  {1, 11, 0},  {3, 3, 500}, {3, 5, 500},
               {3, 6, 250}, {5, 2, 1500}, {9, 1, 250}, {2, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(LeagueService::RewardCoins(c.league, c.place), c.coins)
        << "league " << c.league << " place " << c.place;
  }
}

TEST_P(LeagueServerTest, PlayersSeeTheirGroupInOrderWithRobots) {
  Account a = Guest("Ann"), b = Guest("Ben");
  Upload(a, 1, 3);
  Upload(a, 2, 3);
  Upload(b, 1, 2);
  Upload(b, 1, 3);  // only the rise of the best counts: 3 in all
  Upload(b, 1, 1);
  Json data = WeekHot(a);
  EXPECT_EQ(data["expireTime"], kMonday + kWeek);
  ASSERT_EQ(data["lists"].size(), 5u);
  EXPECT_EQ(data["user"]["userId"], a.id);
  EXPECT_EQ(data["user"]["stars"], 6);
  EXPECT_EQ(data["user"]["leagueLevel"], 1);
  const Json& iron = data["lists"][0];
  EXPECT_EQ(iron["levelInfos"].size(), 6u) << "robots fill the group to six rows";
  std::vector<std::string> ids = Ids(iron);
  auto at = [&](const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) - ids.begin();
  };
  EXPECT_LT(at(a.id), at(b.id));
  EXPECT_EQ(data.count("lastInfo"), 0u);
  for (const Json& group : data["lists"]) {
    for (const Json& row : group["levelInfos"]) {
      if (row["stars"] == 0) {
        EXPECT_EQ(row["ranking"], 0);
      }
    }
  }
  // Without a session the list is shown all the same, with no own row.
  Json anonymous = WeekHot({});
  EXPECT_EQ(anonymous.count("user"), 0u);
  EXPECT_EQ(anonymous["lists"].size(), 5u);
}

TEST_P(LeagueServerTest, ARollOverRanksPromotesAndPaysOnce) {
  Account a = Guest("Ann"), b = Guest("Ben"), idle = Guest("Ida");
  Upload(a, 1, 3);
  for (int level = 1; level <= 60; ++level) Upload(a, level, 3);  // 180 stars: above every robot
  Upload(b, 1, 1);
  WeekHot(idle);  // in the group, no stars
  now_ += kWeek;
  Json data = WeekHot(a);
  ASSERT_TRUE(data.contains("lastInfo")) << data.dump();
  EXPECT_EQ(data["lastInfo"]["ranking"], 1);
  EXPECT_EQ(data["lastInfo"]["stars"], 180);
  EXPECT_EQ(data["lastInfo"]["rewardCoins"], 250);
  EXPECT_EQ(data["lastInfo"]["winner"], a.id);
  EXPECT_EQ(data["lastInfo"]["isReceive"], false);
  EXPECT_EQ(data["lastInfo"]["leagueLevel"], 1);
  EXPECT_EQ(data["user"]["leagueLevel"], 2) << "first place goes up";
  EXPECT_EQ(data["user"]["stars"], 0);

  Json idle_data = WeekHot(idle);
  EXPECT_EQ(idle_data["lastInfo"]["stars"], 0);
  EXPECT_EQ(idle_data["lastInfo"]["ranking"], 0);
  EXPECT_EQ(idle_data["lastInfo"]["rewardCoins"], 0);
  EXPECT_EQ(idle_data["user"]["leagueLevel"], 1) << "no stars: the league stays";

  Json first = Claim(a);
  EXPECT_EQ(first["code"], 0) << first.dump();
  EXPECT_EQ(first["data"]["rewardCoins"], 250);
  EXPECT_EQ(Claim(a)["code"], LeagueService::kCodeNoReward);
  EXPECT_EQ(WeekHot(a)["lastInfo"]["isReceive"], true);

  // Another week: last week's result is the new one, and the week before is never paid again.
  now_ += kWeek;
  Json later = WeekHot(a);
  EXPECT_EQ(later["lastInfo"]["stars"], 0);
  EXPECT_EQ(later["user"]["leagueLevel"], 2);
}

TEST_P(LeagueServerTest, TheLastPlacesGoDown) {
  Account a = Guest("Ann");
  for (int level = 1; level <= 60; ++level) Upload(a, level, 3);
  now_ += kWeek;
  ASSERT_EQ(WeekHot(a)["user"]["leagueLevel"], 2);
  Upload(a, 61, 1);  // one star in Bronze: behind every robot
  now_ += kWeek;
  Json data = WeekHot(a);
  EXPECT_EQ(data["lastInfo"]["leagueLevel"], 2);
  EXPECT_GT(data["lastInfo"]["ranking"], 3);
  EXPECT_EQ(data["user"]["leagueLevel"], 1);
}

TEST_P(LeagueServerTest, GroupsHoldAFixedNumberOfPlayers) {
  std::vector<Account> players;
  for (int i = 0; i < 6; ++i) {
    players.push_back(Guest("P" + std::to_string(i)));
    Upload(players.back(), 1, 1);
  }
  Json first = WeekHot(players[0]), last = WeekHot(players[5]);
  std::vector<std::string> in_first = Ids(first["lists"][0]), in_last = Ids(last["lists"][0]);
  EXPECT_EQ(std::count(in_first.begin(), in_first.end(), players[5].id), 0);
  EXPECT_EQ(std::count(in_last.begin(), in_last.end(), players[4].id), 1);
  EXPECT_EQ(in_last.size(), 6u);
}

TEST_P(LeagueServerTest, TwoConcurrentClaimsPayOnce) {
  Account a = Guest("Ann");
  for (int level = 1; level <= 60; ++level) Upload(a, level, 3);
  now_ += kWeek;
  std::atomic<int> paid{0}, refused{0};
  auto racer = [&] {
    Json r = Claim(a);
    if (r["code"] == 0) ++paid;
    if (r["code"] == LeagueService::kCodeNoReward) ++refused;
  };
  // The first claim also closes the week: both requests race through the roll-over too.
  std::thread t1(racer), t2(racer);
  t1.join();
  t2.join();
  EXPECT_EQ(paid.load(), 1);
  EXPECT_EQ(refused.load(), 1);
  EXPECT_EQ(WeekHot(a)["lastInfo"]["isReceive"], true);
}

TEST_P(LeagueServerTest, ClaimsAnotherPlayersRewardAreRefused) {
  Account a = Guest("Ann"), b = Guest("Ben");
  Upload(a, 1, 3);
  now_ += kWeek;
  Json r = Post(b, "/level/rewardReceive", Json{{"userId", a.id}});
  EXPECT_NE(r["code"], 0);
  EXPECT_EQ(WeekHot(a)["lastInfo"]["isReceive"], false);
}

INSTANTIATE_TEST_SUITE_P(Stores, LeagueServerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
