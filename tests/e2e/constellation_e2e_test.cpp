// The real binary with a running constellation activity (the platform settings' activity
// configuration starts it at level 1). A new player gets the event's introduction on home by
// itself, reads how to play and opens the map: five hearts, the first constellation's 60 s and
// the event's time left. Play opens a level; its clock runs out, the player gives up and is back
// on the map with four hearts and five minutes to the next. On the next launch the player enters
// from home's entry (a guest login on the real server), the heart is still counting, and once the
// device's clock has moved 300 s on it is back.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const char* kHome = "Canvas/ConstellationHome/";

std::string Platform() {
  const std::string act =
      R"({"control":{"collection":{"trigger_levels":[1],"activities":[4],"during_time":172800,)"
      R"("entry_pos":[1],"popup":1}},"details":[{"id":4,"name":"Constellation","targets":[)"
      R"({"target":1,"coin":100,"star":10},{"target":2,"coin":200,"star":20},)"
      R"({"target":3,"coin":400,"star":40}]}]})";
  Json platform = {{"abTests", {{"actConfig", act}}}};
  return platform.dump();
}

Json Read(const test::QuorvelProcess& run, const std::string& name) {
  Json doc = Json::parse(run.dir().ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name;
  return doc;
}

// The text of the dumped object at `path` ("<none>" when it is not shown).
std::string TextAt(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return o.value("text", "");
  }
  return "<none>";
}

bool Shown(const Json& tree, const std::string& path) { return TextAt(tree, path) != "<none>"; }

int64_t Now() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TEST(ConstellationE2e, TheEventOpensFromHomeAndAHeartComesBackAfterFiveMinutes) {
  test::QuorvelProcess run;
  run.dir().WriteFile("platform.json", Platform());
  test::MarkLaterTutorialsSeen(run);

  // A new player: the introduction pops up on home by itself.
  run.dir().WriteFile("first.txt",
                      "wait 3\n"
                      "dump-tree intro.json\n"
                      "screenshot intro.png\n"
                      "tap-object ConstellationIntroduceDialog/View/Buttons/HowToPlay\n"
                      "wait 1\n"
                      "dump-tree howto.json\n"
                      "screenshot howto.png\n"
                      "tap-object ConstellationHowToPlayDialog/View/OkButton\n"
                      "wait 1\n"
                      "tap-object ConstellationIntroduceDialog/View/Buttons/Play\n"
                      "wait-for Canvas/ConstellationHome/ButtonGroup/PlayButton\n"
                      "wait 2\n"
                      "dump-tree map.json\n"
                      "screenshot map.png\n"
                      "tap-object Canvas/ConstellationHome/ButtonGroup/PlayButton\n"
                      "wait-for GuideTutorialDialog/Tip/OK\n"
                      "wait 1\n"
                      "dump-tree level.json\n"
                      "tap-object GuideTutorialDialog/Tip/OK\n"
                      "wait 61\n"
                      "wait-for ConstellationContinueDialog/View/GiveUp\n"
                      "wait 1\n"
                      "screenshot out_of_time.png\n"
                      "tap-object ConstellationContinueDialog/View/GiveUp\n"
                      "wait 4\n"
                      "dump-tree lost.json\n"
                      "screenshot lost.png\n"
                      "quit\n");
  test::QuorvelResult r = run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--seed", "1",
                                      "--platform", "platform.json", "--script", "first.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const Json intro = Read(run, "intro.json");
  const std::string view = "ConstellationIntroduceDialog/View/";
  EXPECT_EQ(TextAt(intro, view + "Constellations/Item0/Name"), "CASSIOPEIA");
  EXPECT_EQ(TextAt(intro, view + "Constellations/Item1/Name"), "AQUILA");
  EXPECT_EQ(TextAt(intro, view + "Constellations/Item2/Name"), "ORION");
  EXPECT_TRUE(std::regex_match(TextAt(intro, view + "Time"),
                               std::regex(R"(Ends in: 4[78]:[0-5]\d:[0-5]\d)")))
      << TextAt(intro, view + "Time");
  EXPECT_TRUE(Shown(intro, "Canvas/HomePage/ConstellationEntry/Button"));

  const Json howto = Read(run, "howto.json");
  EXPECT_EQ(TextAt(howto, "ConstellationHowToPlayDialog/View/Text3"),
            "You will lose a life when you do not pass a level in time.");

  const Json map = Read(run, "map.json");
  EXPECT_EQ(map.value("scene", ""), "Constellation");
  EXPECT_EQ(TextAt(map, std::string(kHome) + "Hearts/Count"), "5");
  EXPECT_EQ(TextAt(map, std::string(kHome) + "Hearts/Time"), "");
  EXPECT_EQ(TextAt(map, std::string(kHome) + "ButtonGroup/PlayButton/Label"), "PLAY");
  EXPECT_EQ(TextAt(map, std::string(kHome) + "ButtonGroup/Clock/Text"), "60s");
  EXPECT_TRUE(std::regex_match(TextAt(map, std::string(kHome) + "TopBar/LeftTime"),
                               std::regex(R"(Ends in: 4[78]:[0-5]\d:[0-5]\d)")));

  const Json level = Read(run, "level.json");
  EXPECT_TRUE(Shown(level, "Canvas/ConstellationGame/Wheel"));
  EXPECT_FALSE(Shown(level, std::string(kHome) + "ButtonGroup")) << "the map is faded out";

  // The level given up: a heart spent, the refill period running.
  const Json lost = Read(run, "lost.json");
  EXPECT_EQ(TextAt(lost, std::string(kHome) + "Hearts/Count"), "4");
  EXPECT_TRUE(std::regex_match(TextAt(lost, std::string(kHome) + "Hearts/Time"),
                               std::regex(R"(0[45]:[0-5]\d)")))
      << TextAt(lost, std::string(kHome) + "Hearts/Time");
  Json prefs = Json::parse(run.dir().ReadFile("data/prefs.json"), nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["string"].value("constellation_current_constellation", ""), "1,2,3");
  EXPECT_EQ(prefs["int"].value("cst_hearts", -1), 4);
  EXPECT_NEAR(static_cast<double>(prefs["int"].value("cst_cdt", 0)), static_cast<double>(Now()),
              120);

  test::TempFolder server_dir;
  test::ServerProcess server;
  const std::string desktop = std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json";
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, server_dir.Join("server.sqlite"), desktop));

  run.dir().WriteFile("again.txt",
                      "wait 3\n"
                      "dump-tree home.json\n"
                      "screenshot home.png\n"
                      "tap-object Canvas/HomePage/ConstellationEntry/Button\n"
                      "wait-for Canvas/ConstellationHome/Hearts/Count 30\n"
                      "wait 2\n"
                      "dump-tree spent.json\n"
                      "tap-object Canvas/ConstellationHome/Hearts\n"
                      "wait 1\n"
                      "dump-tree refill.json\n"
                      "screenshot refill.png\n"
                      "tap-object ConstellationRefillEnergyDialog/View/Buttons/CloseButton\n"
                      "wait 1\n"
                      "clock-forward 300\n"
                      "wait 2\n"
                      "dump-tree back.json\n"
                      "dump-prefs prefs.json\n"
                      "quit\n");
  r = run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--seed", "1", "--platform",
                  "platform.json", "--server", server.base_url(), "--script", "again.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const Json home = Read(run, "home.json");
  EXPECT_FALSE(Shown(home, "ConstellationIntroduceDialog")) << "once per interval";
  EXPECT_TRUE(std::regex_match(TextAt(home, "Canvas/HomePage/ConstellationEntry/Time/Text"),
                               std::regex(R"(4[78]:[0-5]\d:[0-5]\d)")));

  const Json spent = Read(run, "spent.json");
  EXPECT_EQ(TextAt(spent, std::string(kHome) + "Hearts/Count"), "4");
  // The heart went in the first run, a moment of wall-clock time ago (less than a second in a
  // fast build).
  EXPECT_TRUE(std::regex_match(TextAt(spent, std::string(kHome) + "Hearts/Time"),
                               std::regex(R"(05:00|04:[0-5]\d)")))
      << TextAt(spent, std::string(kHome) + "Hearts/Time");
  const Json refill = Read(run, "refill.json");
  EXPECT_EQ(TextAt(refill, "ConstellationRefillEnergyDialog/View/Hearts/Count/Count"), "4");

  const Json back = Read(run, "back.json");
  EXPECT_EQ(TextAt(back, std::string(kHome) + "Hearts/Count"), "5");
  EXPECT_EQ(TextAt(back, std::string(kHome) + "Hearts/Time"), "");
  const Json stored = Read(run, "prefs.json");
  EXPECT_EQ(stored["int"].value("cst_hearts", -1), 5);
  EXPECT_EQ(stored["int"].value("cst_cdt", -1), 0);
}

}  // namespace
}  // namespace qv
