// Two data folders, one Facebook account, the real game and the real server: the progress one
// device uploads on quitting is offered to the other, which takes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// Plays two game processes one after the other against one server process, each steered by a
// script, and judges them by their exit codes and by the files the second one dumps. Device A has
// to finish before B starts, because the choice B is offered comes from the progress A left on the
// server. Each device has its own folder, so the server is what carries progress between them. The
// platform file goes to the server and both games, so all three run on the same settings.
const std::string kPlatform = std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json";

test::QuorvelResult RunDevice(test::QuorvelProcess& device, const test::ServerProcess& server,
                              const std::string& script) {
  device.dir().WriteFile("script.txt", script);
  return device.RunRaw({"--headless", "--data-dir", device.DataDir(), "--platform", kPlatform,
                        "--server", server.base_url(), "--seed", "1", "--script", "script.txt"});
}

// An object that exists without text gives an empty string, while an absent one gives a marker
// holding its path, so the two cases stay apart.
std::string TextOf(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return o.value("text", "");
  }
  return "<missing " + path + ">";
}

TEST(CloudSyncE2e, ASecondDeviceTakesTheCloudProgress) {
  test::TempFolder server_dir;
  test::ServerProcess server;
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, server_dir.Join("server.sqlite"), kPlatform));

  // Device A has cleared level 3, logs in with Facebook and quits through the quit dialog.
  test::QuorvelProcess a;
  // The value is the last level passed, so 3 makes level 4 the next to play, which is the number
  // the cloud side of B's dialog has to show.
  a.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":3}})");
  // Waiting for the log-out label makes sure the login is complete before the quit begins. The
  // script has no quit command, so the process ends through the dialog's Yes.
  test::QuorvelResult ra =
      RunDevice(a, server,
                "wait 2\n"
                "tap-object Canvas/HomePage/SettingButton\n"
                "wait 1\n"
                "tap-object SettingDialog/View/Account/LoginButton\n"
                "wait-for SettingDialog/View/Account/LogOutButton/Label 30\n"
                "expect-text SettingDialog/View/Account/LogOutButton/Label \"Log out\"\n"
                "key escape\n"
                "wait 1\n"
                "key escape\n"
                "wait 1\n"
                "tap-object QuitDialog/View/Buttons/Yes\n"
                "wait 5\n");
  ASSERT_EQ(ra.exit_code, 0) << ra.err;

  // Device B starts from nothing, logs in with the same account and takes the cloud copy.
  test::QuorvelProcess b;
  // The tree is dumped while both sides are on offer, before Confirm. No side is tapped first, so
  // the test also relies on the cloud side being the preselected one.
  test::QuorvelResult rb = RunDevice(b, server,
                                     "wait 2\n"
                                     "tap-object Canvas/HomePage/SettingButton\n"
                                     "wait 1\n"
                                     "tap-object SettingDialog/View/Account/LoginButton\n"
                                     "wait-for ChooseSyncDialog/View/Buttons/Yes 30\n"
                                     "wait 1\n"
                                     "tap-object ChooseSyncDialog/View/Buttons/Yes\n"
                                     "wait 2\n"
                                     "dump-tree choice.json\n"
                                     "tap-object SelectProgressDialog/View/Confirm\n"
                                     "wait 3\n"
                                     "dump-prefs prefs.json\n"
                                     "expect-text Canvas/HomePage/Title Quorvel\n"
                                     "quit\n");
  ASSERT_EQ(rb.exit_code, 0) << rb.err;
  Json choice = Json::parse(b.dir().ReadFile("choice.json"), nullptr, false);
  EXPECT_NE(TextOf(choice, "SelectProgressDialog/View/Sides/CloudProgress/Level").find("Level 4"),
            std::string::npos);
  EXPECT_NE(TextOf(choice, "SelectProgressDialog/View/Sides/LocalProgress/Level").find("Level 1"),
            std::string::npos);
  Json prefs = Json::parse(b.dir().ReadFile("prefs.json"), nullptr, false);
  EXPECT_EQ(prefs["int"].value("usr_max_passed_lvl", -1), 3) << "level 4 is the one to play";
  // The login token must not be readable in the stored preferences.
  EXPECT_EQ(prefs["string"].value("UserAuth", "").find("desktop-facebook-token"),
            std::string::npos);
}

}  // namespace
}  // namespace qv
