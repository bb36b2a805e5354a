// A theme from the game server behind home, with the real game and the real server: the chosen
// theme's picture is downloaded and shown as soon as it lands, and after a restart it still shows,
// from the picture cache, with the server gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const std::string kPlatform = std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json";
constexpr const char* kHomeBackground = "Canvas/HomeBackground";

std::string SpriteOf(const test::QuorvelProcess& run, const std::string& file) {
  Json tree = Json::parse(run.dir().ReadFile(file), nullptr, false);
  if (tree.is_discarded()) return "<unreadable " + file + ">";
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == kHomeBackground) return o.value("sprite", "");
  }
  return "<missing>";
}

TEST(ServerThemeE2e, AChosenServerThemeShowsOnceDownloadedAndAgainFromTheCacheOffline) {
  test::TempFolder server_dir;
  test::ServerProcess server;
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, server_dir.Join("server.sqlite"), kPlatform));
  const std::string picture = server.base_url() + "themes/meadow.png";

  // A returning player who exchanged the server's first theme and chose it.
  test::QuorvelProcess run;
  run.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":150,
      "usr_credit_amount":501,"theme_shop_new":0,"key_theme_got_101":1,
      "key_theme_current":101}})");
  run.dir().WriteFile("online.txt",
                      "wait 2\n"
                      "dump-tree first.json\n"
                      "wait 6\n"
                      "dump-tree landed.json\n"
                      "quit\n");
  test::QuorvelResult online =
      run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--platform", kPlatform, "--server",
                  server.base_url(), "--seed", "1", "--script", "online.txt"});
  ASSERT_EQ(online.exit_code, 0) << online.err;
  EXPECT_EQ(SpriteOf(run, "landed.json"), picture) << online.err;

  server.Stop();
  run.dir().WriteFile("offline.txt",
                      "wait 3\n"
                      "dump-tree offline.json\n"
                      "quit\n");
  test::QuorvelResult offline =
      run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--platform", kPlatform, "--server",
                  server.base_url(), "--seed", "1", "--script", "offline.txt"});
  ASSERT_EQ(offline.exit_code, 0) << offline.err;
  EXPECT_EQ(SpriteOf(run, "offline.json"), picture) << offline.err;
}

}  // namespace
}  // namespace qv
