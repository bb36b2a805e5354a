// The match screens on the real binary against the real game server, whose other players are
// Ann, Bo and Cy: a returning player enters whac-a-mole from the club with the battle switch on,
// is given a guest account and sees the three as opponents; a new player opens the Boggle battle
// match and then the wheel match (by the developer keys while their entries are still to come).
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// Places are numbered from 0: Place0 is the player and Place1 to Place3 are the opponents. Users
// of this prefix append the digit and "/Name".
const std::string kDialog = "MoleOnlineMatchDialog/Places/Place";
const std::set<std::string> kOthers = {"Ann", "Bo", "Cy"};

// Returns the text of the first object with this path. An object without text gives an empty
// string and an absent object gives "<missing>", so tests can tell the two apart. The dump must
// have an objects array.
std::string TextAt(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return o.value("text", "");
  }
  return "<missing>";
}

// Gives each test a server with its own database that already knows the three other players, and a
// platform file with the battle switch on. A test drives the game through Run, which has it write
// dumps into the device's folder, and then reads them back with Dump.
class BattleMatchE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json");
    Json platform = Json::parse(in, nullptr, false);
    ASSERT_TRUE(platform.is_object());
    // This replaces the whole testConfig object, so the switch is its single entry whatever the
    // packaged file held.
    platform["abTests"]["testConfig"] = Json{{"mlebtl", 1}};
    // The server and the game are both started with this one file, so they work from the same
    // settings.
    platform_ = dir_.Join("platform.json");
    dir_.WriteFile("platform.json", platform.dump());
    ASSERT_TRUE(server_.Start(QUORVEL_SERVER_EXE, dir_.Join("server.sqlite"), platform_));
    // The other players, as their own devices made them.
    httplib::Client http("127.0.0.1", server_.port());
    for (const std::string& name : kOthers) {
      // The name is joined into the JSON as it is, which works because none of the three needs
      // escaping.
      auto r = http.Post("/user/login", R"({"authType":3,"firstName":")" + name + R"("})",
                         "application/json");
      // The result is empty when no reply came, so it is tested before its status is read.
      ASSERT_TRUE(r && r->status == 200);
    }
  }

  // The data folder belongs to the device, so a second Run on the same device finds the account
  // and preferences of the first. The seed is fixed to keep the game's own draws the same from run
  // to run.
  test::QuorvelResult Run(test::QuorvelProcess& device, const std::string& script) {
    device.dir().WriteFile("script.txt", script);
    return device.RunRaw({"--headless", "--dev-keys", "--data-dir", device.DataDir(), "--platform",
                          platform_, "--server", server_.base_url(), "--seed", "3", "--script",
                          "script.txt"});
  }
  static Json Dump(const test::QuorvelProcess& device, const std::string& name) {
    return Json::parse(device.dir().ReadFile(name), nullptr, false);
  }
  // The opponents' names shown on the battle match screen.
  static std::set<std::string> Opponents(const Json& dump) {
    std::set<std::string> names;
    // Using a set makes the order of the places irrelevant. A name shown twice or a missing place
    // still makes the set differ from kOthers.
    for (int i = 1; i <= 3; ++i) names.insert(TextAt(dump, kDialog + std::to_string(i) + "/Name"));
    return names;
  }
  // The found players went on into the battle.
  static void ExpectBattle(const Json& after, const test::QuorvelResult& r,
                           const std::string& scene) {
    EXPECT_EQ(after["scene"], scene) << r.err;
  }

  // Declared before the server and therefore destroyed after it, so the folder object outlives the
  // process that keeps its database there.
  test::TempFolder dir_;
  std::string platform_;
  test::ServerProcess server_;
};

TEST_F(BattleMatchE2e, AReturningPlayerMeetsTheServersPlayersFromTheClub) {
  test::QuorvelProcess device;
  // Written before the launch, so the game starts with progress already stored. The test below
  // leaves this out and starts as a new player.
  device.dir().WriteFile(
      "data/prefs.json",
      R"({"int":{"usr_max_passed_lvl":399,"clear_progress_v1":0,"usr_credit_amount":1000}})");
  test::MarkLaterTutorialsSeen(device);
  // The first dump follows the tap at once, to catch the dialog while it is still searching. The
  // second waits for opponents' names to appear, and the third comes later still, when the battle
  // should have replaced the dialog.
  test::QuorvelResult r = Run(device,
                              "wait 2\n"
                              "tap-object Canvas/HomePage/MainEntry/ClubButton\n"
                              "wait 1\n"
                              "tap-object WordClubDialog/View/List/Item_mole/PlayButton\n"
                              "screenshot searching.png\n"
                              "dump-tree searching.json\n"
                              "wait-for " +
                                  kDialog +
                                  "3/Name 30\n"
                                  "wait-for " +
                                  kDialog +
                                  "1/Name 10\n"
                                  "wait 0.3\n"
                                  "screenshot matched.png\n"
                                  "dump-tree matched.json\n"
                                  "wait 4\n"
                                  "dump-tree after.json\n"
                                  "dump-prefs prefs.json\n"
                                  "quit\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(device.dir().Join("searching.png")));
  const Json searching = Dump(device, "searching.json");
  // One dialog serves both battles and has a title for each, so the right title must be present
  // and the other absent.
  EXPECT_NE(TextAt(searching, "MoleOnlineMatchDialog/MoleTitle"), "<missing>");
  EXPECT_EQ(TextAt(searching, "MoleOnlineMatchDialog/BoggleTitle"), "<missing>");

  const Json matched = Dump(device, "matched.json");
  EXPECT_EQ(Opponents(matched), kOthers);
  const Json prefs = Dump(device, "prefs.json");
  // The account is kept as JSON text inside a string preference, so it has to be parsed a second
  // time to reach the name.
  const std::string auth = prefs["string"].value("UserAuth", "");
  ASSERT_FALSE(auth.empty()) << "the match made a guest account";
  const std::string me = Json::parse(auth, nullptr, false).value("name", "");
  // With a start position of 0, rfind can match at the front alone, which makes this a test for
  // the prefix.
  EXPECT_EQ(me.rfind("Player_", 0), 0u) << auth;
  // The name on the player's own place must be the one saved with the account, not a separate
  // placeholder.
  EXPECT_EQ(TextAt(matched, kDialog + "0/Name"), me);
  ExpectBattle(Dump(device, "after.json"), r, "WhacAMoleOnline");
}

TEST_F(BattleMatchE2e, ANewPlayerOpensTheBoggleBattleMatchAndTheWheelMatch) {
  test::QuorvelProcess device;
  test::MarkLaterTutorialsSeen(device);
  // No progress is stored here, so the match is opened by a key and not from the club. Reaching
  // the title check requires that names have already appeared.
  test::QuorvelResult r = Run(device,
                              "wait 2\n"
                              "key b\n"
                              "wait-for " +
                                  kDialog +
                                  "3/Name 30\n"
                                  "wait-for " +
                                  kDialog +
                                  "1/Name 10\n"
                                  "expect-text MoleOnlineMatchDialog/BoggleTitle \"Word Battle\"\n"
                                  "dump-tree boggle.json\n"
                                  "wait 4\n"
                                  "dump-tree boggle_after.json\n"
                                  "quit\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json boggle = Dump(device, "boggle.json");
  // The player's new guest account is one of the server's users now, never its own opponent.
  EXPECT_EQ(Opponents(boggle), kOthers);
  // Kept for the second launch below, which must show the same account again.
  const std::string me = TextAt(boggle, kDialog + "0/Name");
  EXPECT_EQ(me.rfind("Player_", 0), 0u) << me;
  ExpectBattle(Dump(device, "boggle_after.json"), r, "Boggle");

  // Back on home in the next launch, the wheel match.
  r = Run(device,
          "wait 2\n"
          "key w\n"
          "wait 1.5\n"
          "screenshot wheel_searching.png\n"
          "expect-text WheelMatchDialog/RobotoMessage/Name Searching...\n"
          "wait 3.2\n"
          "screenshot wheel_found.png\n"
          "dump-tree wheel.json\n"
          "wait 3\n"
          "dump-tree wheel_after.json\n"
          "quit\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // Dumped 1.5 + 3.2 = 4.7 seconds of waiting after the key, when the opponent's label should have
  // changed from Searching... to a name.
  const Json wheel = Dump(device, "wheel.json");
  EXPECT_EQ(TextAt(wheel, "WheelMatchDialog/PlayerMessage/Name"), me)
      << "the account the battle match made";
  const std::string opponent = TextAt(wheel, "WheelMatchDialog/RobotoMessage/Name");
  // This match has a single opponent, and any of the three is a right answer, so the test asks for
  // membership and not for one name.
  EXPECT_TRUE(kOthers.count(opponent)) << opponent;
  ExpectBattle(Dump(device, "wheel_after.json"), r, "WheelGame");
}

}  // namespace
}  // namespace qv
