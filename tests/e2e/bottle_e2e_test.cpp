// Two data folders, the real game and the real server, with a drift bottle event running: A (a
// returning player whose bottle is already full) writes a message and sends it out; B (a new
// player) picks a bottle from the sea, opens it and reads A's text, shown as written, then finds
// it in the received list. Both are greeted once by the event's guide on home, and the bottle
// carries its first-show pointer until it is tapped.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const std::string kMessage = "Ahoy from A <b>bold?</b> [x]";

// The desktop platform with the drift bottle event starting at the given levels; `popup` 1 lets it
// greet the player after a cleared level too.
std::string Platform(const std::vector<int>& triggers = {1, 41}, int popup = 0) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json");
  std::stringstream text;
  text << in.rdbuf();
  Json platform = Json::parse(text.str());
  const Json act = {
      {"control",
       {{"collection",
         {{"trigger_levels", triggers},
          {"activities", {21}},
          {"during_time", 7 * 86400},
          {"popup", popup},
          {"entry_pos", {1, 3}}}}}},
      {"details", {{{"id", 21}, {"name", "Drift Bottle"}, {"targets", {{{"target", 50}}}}}}}};
  platform["abTests"]["actConfig"] = act.dump();
  return platform.dump();
}

test::QuorvelResult RunDevice(test::QuorvelProcess& device, const test::ServerProcess& server,
                              const std::string& script, int seed = 1, bool devKeys = false) {
  device.dir().WriteFile("script.txt", script);
  std::vector<std::string> args = {"--headless",
                                   "--data-dir",
                                   device.DataDir(),
                                   "--platform",
                                   device.dir().Join("platform.json"),
                                   "--server",
                                   server.base_url(),
                                   "--seed",
                                   std::to_string(seed),
                                   "--script",
                                   "script.txt"};
  if (devKeys) args.push_back("--dev-keys");
  return device.RunRaw(args);
}

// The device's local time now, as the game stores a date-time preference.
std::string LocalNowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

bool HasObject(const test::QuorvelProcess& device, const std::string& file,
               const std::string& path) {
  Json tree = Json::parse(device.dir().ReadFile(file), nullptr, false);
  if (!tree.is_object()) return false;
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return true;
  }
  return false;
}

// The guide that pops up on home: it shows the bottle's stars, then its cross closes it.
std::string CloseGuide(const std::string& stars, const std::string& shot) {
  return "wait-for DriftBottleGuideDialog/View/SendButton 10\n"
         "wait 1\n"
         "expect-text DriftBottleGuideDialog/View/Progress/ProgressText " +
         stars +
         "\n"
         "expect-text DriftBottleGuideDialog/View/SendButton PLAY\n"
         "screenshot " +
         shot +
         "\n"
         "tap-object DriftBottleGuideDialog/View/CloseButton\n"
         "wait 1\n";
}

int IntPref(const test::QuorvelProcess& device, const std::string& file, const std::string& key) {
  Json prefs = Json::parse(device.dir().ReadFile(file), nullptr, false);
  if (!prefs.is_object() || !prefs.contains("int")) return -1;
  return prefs["int"].value(key, 0);
}

void KeepShots(const test::QuorvelProcess& device) {
  const std::filesystem::path shots = std::filesystem::path(QUORVEL_BINARY_DIR) / "bottle_e2e";
  std::filesystem::create_directories(shots);
  for (const auto& e : std::filesystem::directory_iterator(device.dir().path())) {
    if (e.path().extension() == ".png") {
      std::filesystem::copy_file(e.path(), shots / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

TEST(BottleE2e, APlayersMessageReachesAnotherPlayer) {
  test::TempFolder server_dir;
  const std::string platform = Platform();
  server_dir.WriteFile("platform.json", platform);
  test::ServerProcess server;
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, server_dir.Join("server.sqlite"),
                           server_dir.Join("platform.json")));

  // A returns at level 41 with a full bottle.
  test::QuorvelProcess a;
  a.dir().WriteFile("platform.json", platform);
  a.dir().WriteFile("data/prefs.json",
                    R"({"int":{"usr_max_passed_lvl":40,"drift_bottle_stars":50}})");
  test::MarkLaterTutorialsSeen(a);
  // A returning player at this level is offered a deal first; the back key closes it.
  test::QuorvelResult ra =
      RunDevice(a, server,
                "wait 2\n"
                "key escape\n"
                "wait 1\n" +
                    CloseGuide("50/50", "guide_returning.png") +
                    "screenshot home_bottle.png\n"
                    "tap-object Canvas/HomePage/DriftBottleCollector\n"
                    "wait-for DriftBottleInfoDialog/View/SendButton 30\n"
                    "wait 1\n"
                    "expect-text DriftBottleInfoDialog/View/SendButton SEND\n"
                    "screenshot info_full.png\n"
                    "tap-object DriftBottleInfoDialog/View/SendButton\n"
                    "wait-for SendDriftBottleDialog/View/Message/InputField 10\n"
                    "wait 1\n"
                    "tap-object SendDriftBottleDialog/View/Message/InputField\n"
                    "type \"" +
                    kMessage +
                    "\"\n"
                    "screenshot send.png\n"
                    "tap-object SendDriftBottleDialog/View/SendButton\n"
                    "wait-for ReceiveDriftBottleDialog 30\n"
                    "wait 1\n"
                    "screenshot receive_waiting.png\n"
                    "wait 6\n"
                    "dump-prefs sent.json\n"
                    "quit\n");
  KeepShots(a);
  ASSERT_EQ(ra.exit_code, 0) << ra.err;
  EXPECT_EQ(IntPref(a, "sent.json", "drift_bottle_stars"), 0) << "sending empties the bottle";

  // B, a new player, picks from the sea. One pick in five brings nothing back without asking
  // the server (a starfish), so B goes fishing again, a new session (and seed) each time, until
  // a bottle comes up.
  test::QuorvelProcess b;
  b.dir().WriteFile("platform.json", platform);
  test::MarkLaterTutorialsSeen(b);
  const std::string receive = "ReceiveDriftBottleDialog/View/";
  bool found = false;
  for (int attempt = 0; attempt < 6 && !found; ++attempt) {
    // Only the first launch is greeted by the guide; its pointer shows until the bottle is tapped.
    const std::string greeting =
        attempt == 0 ? CloseGuide("0/50", "guide_new.png") + "dump-tree first_home.json\n"
                     : std::string();
    test::QuorvelResult pick =
        RunDevice(b, server,
                  "wait 2\n" + greeting +
                      "wait 0.3\n"
                      "screenshot home_new.png\n"
                      "tap-object Canvas/HomePage/DriftBottleCollector\n"
                      "wait-for DriftBottleInfoDialog/View/PickButton 30\n"
                      "wait 1\n"
                      "expect-text DriftBottleInfoDialog/View/SendButton PLAY\n"
                      "screenshot info.png\n"
                      "tap-object DriftBottleInfoDialog/View/PickButton\n"
                      "wait 1\n"
                      "screenshot receive_waiting_b.png\n"
                      "wait 8\n"
                      "screenshot receive_result.png\n"
                      "dump-tree picked.json\n"
                      "dump-prefs picked_prefs.json\n"
                      "tap-object " +
                      receive +
                      "Buttons/OpenButton\n"
                      "wait-for OpenDriftBottleDialog/View/Note/Message 10\n"
                      "wait 1\n"
                      "expect-text OpenDriftBottleDialog/View/Note/Message \"" +
                      kMessage +
                      "\"\n"
                      "screenshot open.png\n"
                      "quit\n",
                  attempt + 1);
    if (attempt == 0) {
      EXPECT_TRUE(HasObject(b, "first_home.json", "Canvas/HomePage/DriftBottleCollector/Guide"))
          << "a new player's bottle points itself out";
    }
    Json tree = Json::parse(b.dir().ReadFile("picked.json"), nullptr, false);
    for (const Json& o : tree["objects"]) {
      if (o.value("path", "") == receive + "Buttons/OpenButton") found = true;
    }
    if (!found) {
      // A starfish: the script stops at the missing open button.
      std::filesystem::rename(b.dir().Join("receive_result.png"),
                              b.dir().Join("receive_starfish.png"));
      continue;
    }
    ASSERT_EQ(pick.exit_code, 0) << pick.err;
    EXPECT_GT(IntPref(b, "picked_prefs.json", "last_message_id"), 0);
  }
  KeepShots(b);
  ASSERT_TRUE(found) << "no bottle in six picks";

  // The bottle is kept: B reads it in the list, shown as written (no markup).
  test::QuorvelResult rb =
      RunDevice(b, server,
                "wait 2\n"
                "dump-tree home_again.json\n"
                "tap-object Canvas/HomePage/DriftBottleCollector\n"
                "wait-for DriftBottleInfoDialog/View/MyBottleButton 30\n"
                "wait 1\n"
                "tap-object DriftBottleInfoDialog/View/MyBottleButton\n"
                "wait-for MyBottleDialog/View/List/Scroll/Viewport/Content/Bottle0 10\n"
                "wait 1\n"
                "expect-text MyBottleDialog/View/List/Scroll/Viewport/Content/Bottle0/Message "
                "\"" +
                    kMessage +
                    "\"\n"
                    "screenshot list.png\n"
                    "dump-prefs read.json\n"
                    "quit\n");
  KeepShots(b);
  ASSERT_EQ(rb.exit_code, 0) << rb.err;
  EXPECT_FALSE(HasObject(b, "home_again.json", "DriftBottleGuideDialog"))
      << "the guide greets a player once, not again after a restart";
  EXPECT_FALSE(HasObject(b, "home_again.json", "Canvas/HomePage/DriftBottleCollector/Guide"))
      << "the pointer shows the first time only";
  EXPECT_EQ(IntPref(b, "read.json",
                    "read_message_" + std::to_string(IntPref(b, "read.json", "last_message_id"))),
            1)
      << "opening the bottle marked it read";
}

// A returning player, just greeted on home (so home does not greet again), clears a level as the
// event starts with it: the guide comes over the clear dialog, and not after the next clear.
TEST(BottleE2e, TheEventStartingWithAClearedLevelGreetsOnceOverTheClearDialog) {
  test::TempFolder server_dir;
  const std::string platform = Platform({5}, 1);
  server_dir.WriteFile("platform.json", platform);
  test::ServerProcess server;
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, server_dir.Join("server.sqlite"),
                           server_dir.Join("platform.json")));
  test::QuorvelProcess c;
  c.dir().WriteFile("platform.json", platform);
  // The daily bonus has just been offered too, so Play goes straight to the level.
  const Json prefs = {
      {"int", {{"usr_max_passed_lvl", 4}}},
      {"string",
       {{"last_act_popup_time", LocalNowText()}, {"landing_show_date_time", LocalNowText()}}}};
  c.dir().WriteFile("data/prefs.json", prefs.dump());
  test::MarkLaterTutorialsSeen(c);
  // `a` (a developer key) clears the level in play at once.
  const std::string clear =
      "wait 2\n"
      "tap-object Canvas/HomePage/PlayButton\n"
      "wait 3\n"
      "key a\n"
      "wait-for LevelClearDialog 10\n";
  test::QuorvelResult first = RunDevice(c, server,
                                        clear +
                                            "wait-for DriftBottleGuideDialog/View/SendButton 15\n"
                                            "wait 1\n"
                                            "dump-tree cleared.json\n"
                                            "screenshot guide_finish.png\n"
                                            "tap-object DriftBottleGuideDialog/View/CloseButton\n"
                                            "wait 1\n"
                                            "screenshot clear_after_guide.png\n"
                                            "quit\n",
                                        1, true);
  KeepShots(c);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_TRUE(HasObject(c, "cleared.json", "LevelClearDialog")) << "the guide comes over it";

  test::QuorvelResult again = RunDevice(c, server,
                                        clear +
                                            "wait 8\n"
                                            "dump-tree cleared_again.json\n"
                                            "quit\n",
                                        2, true);
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_TRUE(HasObject(c, "cleared_again.json", "LevelClearDialog"));
  EXPECT_FALSE(HasObject(c, "cleared_again.json", "DriftBottleGuideDialog"))
      << "the event greets once";
}

}  // namespace
}  // namespace qv
