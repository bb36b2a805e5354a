// Two data folders, two guest accounts, the real game and the real server: A and B open the rank
// list (which gives each a guest account), earn stars (uploaded with each device's own session, as
// a cleared level uploads them), and see each other in their league in order of stars. The server
// is then started a week later (--clock-offset): A's rank list offers last week's reward, which
// is paid once, and not again on the next visit.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const std::string kDesktop = std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json";
const std::string kRows = "UserRankDialog/View/List/Scroll/Viewport/Content/";

// The desktop platform with the leagues open and no timed events: a week after install the game
// would start one at random, and its pop-up would cover home's rank button.
void WritePlatform(const test::QuorvelProcess& device) {
  std::ifstream in(kDesktop);
  std::stringstream text;
  text << in.rdbuf();
  Json platform = Json::parse(text.str());
  const Json act = {
      {"control",
       {{"rank", {{"trigger_levels", {25}}}}, {"wallpaper", {{"trigger_levels", {12}}}}}},
      {"details", Json::array()}};
  platform["abTests"]["actConfig"] = act.dump();
  device.dir().WriteFile("platform.json", platform.dump());
}

test::QuorvelResult RunDevice(test::QuorvelProcess& device, const test::ServerProcess& server,
                              const std::string& script) {
  device.dir().WriteFile("script.txt", script);
  return device.RunRaw({"--headless", "--data-dir", device.DataDir(), "--platform",
                        device.dir().Join("platform.json"), "--server", server.base_url(), "--seed",
                        "1", "--script", "script.txt"});
}

Json Read(const test::QuorvelProcess& device, const std::string& file) {
  return Json::parse(device.dir().ReadFile(file), nullptr, false);
}

// The second launch of a player past level 40 first shows the wallpaper it unlocked.
std::string OpenRankList(bool wallpaper) {
  return std::string("wait 2\n") +
         (wallpaper ? "wait-for WallPaperUnlockDialog 10\nkey escape\nwait 1\n" : "") +
         "tap-object Canvas/HomePage/MainEntry/RankButton\n"
         "wait-for " +
         kRows + "Row1 30\nwait 2\n";
}

struct Account {
  std::string id, token;
};

Account AccountOf(const test::QuorvelProcess& device, const std::string& file) {
  Json prefs = Read(device, file);
  Json auth = Json::parse(prefs["string"].value("UserAuth", "{}"), nullptr, false);
  return {auth.value("id", ""), prefs["string"].value("UserAuthSession", "")};
}

// Stars of levels 1..levels, three each, as level clears upload them.
void EarnStars(const test::ServerProcess& server, const Account& who, int levels) {
  httplib::Client http("127.0.0.1", server.port());
  for (int level = 1; level <= levels; ++level) {
    Json body = {{"userId", who.id}, {"stars", 3}, {"level", level}, {"totalStars", 3 * level}};
    auto r = http.Post("/level/dataUpload", {{"Session-Token", who.token}}, body.dump(),
                       "application/json");
    ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
  }
}

// Places (from 1) of the shown rows whose name is `name`; 0 when none.
int PlaceOf(const Json& tree, const std::string& name) {
  for (const Json& o : tree["objects"]) {
    const std::string path = o.value("path", "");
    if (path.rfind(kRows + "Row", 0) == 0 && path.size() > 5 &&
        path.substr(path.size() - 5) == "/Name" && o.value("text", "") == name) {
      return std::stoi(path.substr(kRows.size() + 3));
    }
  }
  return 0;
}

bool Has(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return true;
  }
  return false;
}

std::string TextOf(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return o.value("text", "");
  }
  return "(missing)";
}

int Credits(const test::QuorvelProcess& device, const std::string& file) {
  return Read(device, file)["int"].value("usr_credit_amount", -1);
}

TEST(LeagueE2e, TwoPlayersShareALeagueAndTheWinnersRewardLandsOnce) {
  test::TempFolder server_dir;
  const std::string db = server_dir.Join("server.sqlite");
  test::ServerProcess server;
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, db, kDesktop));

  test::QuorvelProcess a, b;
  for (test::QuorvelProcess* device : {&a, &b}) {
    device->dir().WriteFile("data/prefs.json",
                            R"({"int":{"usr_max_passed_lvl":40,"usr_credit_amount":1000}})");
    test::MarkLaterTutorialsSeen(*device);
    WritePlatform(*device);
    test::QuorvelResult first =
        RunDevice(*device, server, OpenRankList(false) + "dump-prefs joined.json\nquit\n");
    ASSERT_EQ(first.exit_code, 0) << first.err;
  }
  const Account ida = AccountOf(a, "joined.json"), idb = AccountOf(b, "joined.json");
  ASSERT_FALSE(ida.token.empty());
  ASSERT_FALSE(idb.token.empty());
  EarnStars(server, idb, 40);  // 120 stars: more than any robot earns in a week
  EarnStars(server, ida, 1);
  const std::string ownName =
      Json::parse(Read(a, "joined.json")["string"].value("UserAuth", "{}"))["name"];
  const std::string otherName =
      Json::parse(Read(b, "joined.json")["string"].value("UserAuth", "{}"))["name"];

  // A sees B ahead; the place A saw is kept when the list closes.
  test::QuorvelResult behind =
      RunDevice(a, server, OpenRankList(true) + "dump-tree behind.json\nquit\n");
  ASSERT_EQ(behind.exit_code, 0) << behind.err;
  const int placeBefore = PlaceOf(Read(a, "behind.json"), ownName);
  EXPECT_GT(placeBefore, 1) << "B leads with 120 stars";
  EarnStars(server, ida, 45);  // 135 stars: A passes B

  // Back on the list, A's row climbs from the place seen last time to the top.
  const std::string kCopy = kRows + "MyRowCopy";
  test::QuorvelResult seen =
      RunDevice(a, server,
                OpenRankList(false).substr(0, OpenRankList(false).rfind("wait 2\n")) +
                    "wait 1.2\n"
                    "screenshot climb.png\n"
                    "dump-tree climb.json\n"
                    "wait-for RankingUpDialog 20\n"
                    "wait 3\n"
                    "dump-tree list.json\n"
                    "screenshot self.png\n"
                    "dump-prefs prefs.json\n"
                    "tap-object UserRankDialog/View/Leagues/League2\nwait 1\n"
                    "tap-object UserRankDialog/View/Leagues/League1\n"
                    "wait-for LoginFBGuideDialog 10\nwait 1\n"
                    "screenshot guide.png\nquit\n");
  ASSERT_EQ(seen.exit_code, 0) << seen.err;
  EXPECT_TRUE(Has(Read(a, "climb.json"), kCopy)) << "the own row's copy floats up";
  Json list = Read(a, "list.json");
  EXPECT_FALSE(Has(list, kCopy)) << "and is gone once the row is in place";
  const int placeA = PlaceOf(list, ownName), placeB = PlaceOf(list, otherName);
  EXPECT_EQ(placeA, 1) << "A leads with 135 stars";
  EXPECT_EQ(placeB, 2) << "B is in the same group, passed by A";
  EXPECT_EQ(Read(a, "prefs.json")["int"].value("user_last_rank", -1), placeBefore)
      << "the place seen last time";
  const std::string left = TextOf(list, "UserRankDialog/View/Self/Card/TimeLeft");
  EXPECT_TRUE(std::regex_match(left, std::regex("Ends in ([0-9]+ days? )?[0-9]{2}:[0-9]{2}")))
      << left;

  // The log-in guide of the own league is not offered again, also after a restart.
  test::QuorvelResult twice = RunDevice(a, server,
                                        OpenRankList(false) +
                                            "tap-object UserRankDialog/View/Leagues/League2\n"
                                            "wait 1\n"
                                            "tap-object UserRankDialog/View/Leagues/League1\n"
                                            "wait 2\n"
                                            "dump-tree twice.json\nquit\n");
  ASSERT_EQ(twice.exit_code, 0) << twice.err;
  EXPECT_FALSE(Has(Read(a, "twice.json"), "LoginFBGuideDialog"));

  // A week later.
  server.Stop();
  test::ServerProcess later;
  ASSERT_TRUE(later.Start(QUORVEL_SERVER_EXE, db, kDesktop, {"--clock-offset", "604800"}));
  test::QuorvelResult paid =
      RunDevice(a, later,
                "wait 2\n"
                "dump-prefs before.json\n"
                "tap-object Canvas/HomePage/MainEntry/RankButton\n"
                "wait-for RankRewardDialog/View/CollectButton 30\nwait 1\n"
                "expect-text RankRewardDialog/View/Facts/Place/Value #1\n"
                "expect-text RankRewardDialog/View/Facts/Coins/Value 250\n"
                "screenshot reward.png\n"
                "tap-object RankRewardDialog/View/CollectButton\n"
                "wait 2\n"
                "screenshot promotion.png\n"
                "wait-for GetNewLeagueDialog/View/OkButton 10\nwait 1\n"
                "expect-text GetNewLeagueDialog/View/Name \"Bronze League\"\n"
                "tap-object GetNewLeagueDialog/View/OkButton\n"
                "wait 3\n"
                "dump-prefs after.json\nquit\n");
  ASSERT_EQ(paid.exit_code, 0) << paid.err;
  EXPECT_EQ(Credits(a, "after.json"), Credits(a, "before.json") + 250);
  // Kept for a look at the dialogs when QUORVEL_SHOTS names a folder.
  if (const char* shots = std::getenv("QUORVEL_SHOTS")) {
    for (const char* png : {"reward.png", "promotion.png", "climb.png", "self.png", "guide.png"}) {
      std::filesystem::copy_file(a.dir().Join(png), std::string(shots) + "/" + png,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  test::QuorvelResult again = RunDevice(a, later,
                                        "wait 2\n"
                                        "dump-prefs before.json\n"
                                        "tap-object Canvas/HomePage/MainEntry/RankButton\n"
                                        "wait-for " +
                                            kRows +
                                            "Row1 30\n"
                                            "wait 5\n"
                                            "dump-tree again.json\n"
                                            "dump-prefs after.json\nquit\n");
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(Credits(a, "after.json"), Credits(a, "before.json")) << "paid once";
  bool offered = false;
  const Json tree = Read(a, "again.json");
  for (const Json& o : tree["objects"]) {
    offered = offered || o.value("path", "") == "RankRewardDialog";
  }
  EXPECT_FALSE(offered);
}

}  // namespace
}  // namespace qv
