// Two data folders, two guest accounts, the real game and the real server: A creates a team, B
// finds it by search and joins, A asks for hints, B helps, A claims the help from the inbox.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// The server at start-up and every device run get this same platform file, so game and server work
// from one set of settings.
const std::string kPlatform = std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json";
// The trailing slash lets a page's path be appended directly. It is a std::string because the
// scripts join it to string literals with +, which two literals could not do.
const std::string kPage = "TeamDialog/View/Pages/";

// Plays one session: writes the script into the device's folder, then runs the game headless on
// that folder's data against the given server. Nothing is reset between calls, so a second call
// with the same device is the same player coming back, which is how A returns at the end.
test::QuorvelResult RunDevice(test::QuorvelProcess& device, const test::ServerProcess& server,
                              const std::string& script) {
  // Each call replaces the device's previous script, so a session has to finish before the next
  // one is prepared.
  device.dir().WriteFile("script.txt", script);
  // Both players get the same seed. What sets them apart is the data folder and the script.
  return device.RunRaw({"--headless", "--data-dir", device.DataDir(), "--platform", kPlatform,
                        "--server", server.base_url(), "--seed", "1", "--script", "script.txt"});
}

// Reads one integer from a preferences dump. A file that is not a JSON object or has no "int"
// section gives -1 and an absent key gives 0, so the "greater than 0" checks below fail in both
// cases.
int IntPref(const test::QuorvelProcess& device, const std::string& file, const std::string& key) {
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and so
  // ends in the -1 below.
  Json prefs = Json::parse(device.dir().ReadFile(file), nullptr, false);
  if (!prefs.is_object() || !prefs.contains("int")) return -1;
  return prefs["int"].value(key, 0);
}

// Opens the team page from home and leaves the first visit's notice.
std::string OpenTeamPage() {
  // Returns script text and runs nothing; it ends in a newline so that the caller can append its
  // next command. It suits a player's first visit only, as it waits for the notice. A's second
  // session therefore taps the team button itself.
  return "tap-object Canvas/HomePage/MainEntry/TeamButton\n"
         "wait-for " +
         kPage +
         "Notice/Card/JoinButton 30\n"
         "tap-object " +
         kPage +
         "Notice/Card/JoinButton\n"
         "wait 1\n";
}

TEST(TeamE2e, TwoPlayersShareATeamAndAHint) {
  // Declared before the server so that it is destroyed after it: the folder holding the database
  // outlives the server object.
  test::TempFolder server_dir;
  test::ServerProcess server;
  // All three sessions talk to this one server, and its database is the only link between the two
  // data folders.
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, server_dir.Join("server.sqlite"), kPlatform));

  // A has the stars a team needs and the coins it costs; the team lets anyone join.
  test::QuorvelProcess a;
  // Written before the first launch, so the game starts from these values: 2000 coins here are
  // what the 1500 below is measured against.
  a.dir().WriteFile("data/prefs.json",
                    R"({"int":{"usr_max_passed_lvl":400,"usr_credit_amount":2000}})");
  // Waiting for the ask button under "Joined" shows that the team exists before A asks, and
  // waiting for the remaining time shows that the ask went through before the preferences are
  // dumped. Tapping the left arrow must bring the required stars to 0, which lets B in with far
  // fewer.
  test::QuorvelResult ra = RunDevice(a, server,
                                     "wait 2\n" + OpenTeamPage() + "tap-object " + kPage +
                                         "UnJoined/Tabs/CreateTab\n"
                                         "wait 1\n"
                                         "tap-object " +
                                         kPage +
                                         "UnJoined/Create/NameInput\n"
                                         "type \"Owl Readers\"\n"
                                         "tap-object " +
                                         kPage +
                                         "UnJoined/Create/DescInput\n"
                                         "type \"We read every day\"\n"
                                         "tap-object " +
                                         kPage +
                                         "UnJoined/Create/Stars/Left\n"
                                         "expect-text " +
                                         kPage +
                                         "UnJoined/Create/Stars/Value 0\n"
                                         "tap-object " +
                                         kPage +
                                         "UnJoined/Create/CreateButton\n"
                                         "wait-for " +
                                         kPage +
                                         "Joined/AskHelp/AskButton 30\n"
                                         "wait 2\n"
                                         "tap-object " +
                                         kPage +
                                         "Joined/AskHelp/AskButton\n"
                                         "wait-for " +
                                         kPage +
                                         "Joined/AskHelp/AskButton/RemainTime 30\n"
                                         "wait 1\n"
                                         "dump-prefs prefs.json\n"
                                         "quit\n");
  // The script's own expect-text steps reach the test only through the exit code, so it is checked
  // before the dump is read.
  ASSERT_EQ(ra.exit_code, 0) << ra.err;
  // The dump comes after the ask, so 2000 - 500 = 1500 also shows that asking took no coins.
  EXPECT_EQ(IntPref(a, "prefs.json", "usr_credit_amount"), 1500) << "creating costs 500 coins";
  EXPECT_GT(IntPref(a, "prefs.json", "joined_team"), 0);
  EXPECT_GT(IntPref(a, "prefs.json", "TEAM_ASK_HELP_TIME"), 0) << "the next ask waits";

  // B finds the team by a search typed with a doubled space, joins it and helps A.
  test::QuorvelProcess b;
  // Level 40 against A's 400, with the same 2000 coins.
  b.dir().WriteFile("data/prefs.json",
                    R"({"int":{"usr_max_passed_lvl":40,"usr_credit_amount":2000}})");
  // The fixed row name Team1 used under this path relies on the fresh database, where A's team is
  // the only one the test has created.
  const std::string results = kPage + "UnJoined/TeamList/Results/Viewport/Content/";
  // The row's join button leads to the team's info dialog, and the dialog's own button does the
  // joining. Preferences are dumped once after joining and once after helping, so that the two
  // rewards can be told apart.
  test::QuorvelResult rb =
      RunDevice(b, server,
                "wait 2\n" + OpenTeamPage() + "tap-object " + kPage +
                    "UnJoined/TeamList/SearchInput\n"
                    "type \"Owl  R\"\n"
                    "expect-text " +
                    kPage +
                    "UnJoined/TeamList/SearchInput/Text \"Owl R\"\n"
                    "tap-object " +
                    kPage +
                    "UnJoined/TeamList/SearchButton\n"
                    "wait-for " +
                    results +
                    "Team1/JoinButton 30\n"
                    "expect-text " +
                    results +
                    "Team1/Name \"Owl Readers\"\n"
                    "tap-object " +
                    results +
                    "Team1/JoinButton\n"
                    "wait-for TeamInfoDialog/View/Members/List/Viewport/Content/Person0 30\n"
                    "wait 1\n"
                    "tap-object TeamInfoDialog/View/Join\n"
                    "wait-for " +
                    kPage +
                    "Joined/MyTeam/List/Viewport/Content/Member1 30\n"
                    "wait 3\n"
                    "dump-prefs joined.json\n"
                    "tap-object " +
                    kPage +
                    "Joined/Tabs/HintsTab\n"
                    "wait-for " +
                    kPage +
                    "Joined/AskHelp/List/Viewport/Content/Ask1/HelpButton 30\n"
                    "wait 1\n"
                    "tap-object " +
                    kPage +
                    "Joined/AskHelp/List/Viewport/Content/Ask1/HelpButton\n"
                    "wait-for " +
                    kPage +
                    "Joined/AskHelp/List/Viewport/Content/Ask1/Count 30\n"
                    "wait 4\n"
                    "expect-text " +
                    kPage +
                    "Joined/AskHelp/List/Viewport/Content/Ask1/Count \"1 / 3\"\n"
                    "dump-prefs helped.json\n"
                    "quit\n");
  ASSERT_EQ(rb.exit_code, 0) << rb.err;
  // Kept so that the help is measured from the real balance: 2000 + 100 = 2100 after joining, then
  // 2101 after helping. A wrong joining reward then fails its own check without upsetting the next
  // one.
  const int joinedCoins = IntPref(b, "joined.json", "usr_credit_amount");
  EXPECT_EQ(joinedCoins, 2100) << "the first team brings 100 coins";
  EXPECT_EQ(IntPref(b, "helped.json", "usr_credit_amount"), joinedCoins + 1)
      << "a help earns 1 coin";
  EXPECT_EQ(IntPref(b, "helped.json", "help_others_count"), 1);

  // A, back for a second session (the unlocked wallpaper greets it first), claims the hint.
  test::QuorvelResult ra2 = RunDevice(
      a, server,
      "wait 2\n"
      "wait-for WallPaperUnlockDialog 10\n"
      "key escape\n"
      "wait 1\n"
      "dump-prefs before.json\n"
      "tap-object Canvas/HomePage/MainEntry/TeamButton\n"
      "wait-for " +
          kPage +
          "Joined/AskHelp/InboxButton/Badge 30\n"
          "expect-text " +
          kPage +
          "Joined/AskHelp/InboxButton/Badge/Count 1\n"
          "tap-object " +
          kPage +
          "Joined/AskHelp/InboxButton\n"
          "wait-for ReceivedHelpDialog/View/List/Scroll/Viewport/Content/Help1/ClaimButton 30\n"
          "wait 1\n"
          "tap-object ReceivedHelpDialog/View/List/Scroll/Viewport/Content/Help1/ClaimButton\n"
          "wait-for ReceivedHelpDialog/View/List/NoData 30\n"
          "wait 1\n"
          "dump-prefs after.json\n"
          "quit\n");
  // A's folder was not touched while B played, so the badge and the claimable help can only have
  // come through the server.
  ASSERT_EQ(ra2.exit_code, 0) << ra2.err;
  // A's starting preferences set no hint amount, so the test compares two dumps of the same
  // session: one before the inbox is opened, one after the claim has emptied the list.
  EXPECT_EQ(IntPref(a, "after.json", "usr_hint_amount"),
            IntPref(a, "before.json", "usr_hint_amount") + 1);
}

}  // namespace
}  // namespace qv
