// The wheel event on the real binary and the real server: a battle activity of the wheel kind runs
// from level 1 (the activity configuration in the platform settings), home shows its entry with
// the time left, the entry opens "WheelInfoDialog" with the event's mission and its stages, and
// the play button logs in as a guest and reaches the wheel match dialog. A new player and a
// returning one (earlier wheel results kept) both get there; the new event's mission is stored.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const std::string kInfo = "WheelInfoDialog/View/";

// The packaged settings with the wheel event running from level 1.
std::string WheelPlatform() {
  Json act = test::DecodePackaged("Levels/actcfg");
  for (Json& detail : act["details"]) {
    if (detail["id"] == 1) {
      detail["topic"] = "Food and Drink";
      detail["targets"] = Json::parse(
          R"([{"target":1,"coin":50,"star":0},{"target":3,"coin":100,"star":0},
              {"target":5,"coin":200,"star":0}])");
    }
  }
  act["control"]["battle"]["trigger_levels"] = Json::array({1});
  act["control"]["battle"]["activities"] = Json::array({1});
  // Any level: a returning player meets the event too.
  act["control"]["battle"]["trigger_level_tails"] = Json::array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json");
  Json platform = Json::parse(in, nullptr, false);
  platform["abTests"]["actConfig"] = act.dump();
  return platform.dump();
}

class WheelEventE2e : public ::testing::TestWithParam<bool> {};

TEST_P(WheelEventE2e, HomeEntryInfoDialogAndTheMatchDoor) {
  const bool returning = GetParam();
  test::QuorvelProcess run;
  run.dir().WriteFile("platform.json", WheelPlatform());
  if (returning) {
    run.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":44,
        "wheel_total_level":4,"current_ai_level":3},
        "string":{"record_win_wheel":"1,0,1,1"}})");
  }
  test::MarkLaterTutorialsSeen(run);
  test::TempFolder server_dir;
  test::ServerProcess server;
  const std::string platform = run.dir().Join("platform.json");
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, server_dir.Join("server.sqlite"), platform));

  // A returning player's home first offers the purchase guide; it is closed.
  const std::string guide = returning ? "wait-for IAPGuideDialogNew/View/CloseButton 10\n"
                                        "tap-object IAPGuideDialogNew/View/CloseButton\n"
                                        "wait 2\n"
                                      : "";
  run.dir().WriteFile("script.txt", "wait 3\n" + guide +
                                        "wait-for Canvas/HomePage/WheelEntry 10\n"
                                        "dump-tree home.json\n"
                                        "tap-object Canvas/HomePage/WheelEntry\n"
                                        "wait-for " +
                                        kInfo +
                                        "Content/Mission/MissionProgress/Node3 10\n"
                                        "expect-text " +
                                        kInfo +
                                        "Content/Mission/Goal Mission: Win 5 matches\n"
                                        "expect-text " +
                                        kInfo +
                                        "Content/Mission/MissionProgress/Goal Wins: 0/5\n"
                                        "expect-text " +
                                        kInfo +
                                        "Buttons/PlayButton PLAY\n"
                                        "dump-tree info.json\n"
                                        "wait 3\n"
                                        "tap-object " +
                                        kInfo +
                                        "Buttons/PlayButton\n"
                                        "wait-for WheelMatchDialog 30\n"
                                        "dump-tree match.json\n"
                                        "dump-prefs prefs.json\n"
                                        "quit\n");
  const test::QuorvelResult r =
      run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--platform", platform, "--server",
                  server.base_url(), "--seed", "1", "--script", "script.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const Json home = Json::parse(run.dir().ReadFile("home.json"), nullptr, false);
  bool timeShown = false;
  for (const Json& o : home["objects"]) {
    if (o["path"] == "Canvas/HomePage/WheelEntry/Time") {
      const std::string t = o.value("text", "");
      timeShown = t.size() == 8 && t[2] == ':' && t[5] == ':';
    }
  }
  EXPECT_TRUE(timeShown) << "the entry counts the event down";
  const Json match = Json::parse(run.dir().ReadFile("match.json"), nullptr, false);
  bool matchShown = false;
  for (const Json& o : match["objects"]) {
    if (o.value("path", "").rfind("WheelMatchDialog", 0) == 0) matchShown = true;
  }
  EXPECT_TRUE(matchShown);

  const Json prefs = Json::parse(run.dir().ReadFile("prefs.json"), nullptr, false);
  EXPECT_EQ(prefs["string"].value("wheel_mission_stage", ""), "1,3,5");
  EXPECT_EQ(prefs["string"].value("wheel_mission_rewardCoins", ""), "50,100,200");
  EXPECT_EQ(prefs["string"].value("wheel_event_topic", ""), "FOOD AND DRINK");
  EXPECT_NE(prefs["int"].value("wheel_event_start_time", 0), 0);
  if (returning) {
    EXPECT_EQ(prefs["string"].value("record_win_wheel", ""), "1,0,1,1") << "earlier results kept";
    EXPECT_EQ(prefs["int"].value("wheel_total_level", 0), 4);
  }
}

INSTANTIATE_TEST_SUITE_P(NewAndReturning, WheelEventE2e, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Returning" : "New"; });

}  // namespace
}  // namespace qv
