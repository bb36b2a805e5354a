// The real binary plays constellation levels. With a running constellation activity a new player
// goes from home's introduction to the map, presses play, reads the clock's tip, and swipes the
// level's answers on the wheel: the grid fills, the three stars land on the first constellation's
// nodes and the event keeps them. The next level is left to run out: two stars go as the bar
// passes two thirds and one third, "OUT OF TIME!" offers 15 s for 50 coins or a video, and giving
// up loses the last star, takes the player back to the map and spends a heart. On the next launch
// (a returning player) the lit nodes and the spent heart are still there, and the pause of a level
// quits it for one more heart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::Json;

constexpr const char* kGame = "Canvas/ConstellationGame/";
constexpr const char* kHome = "Canvas/ConstellationHome/";
constexpr const char* kCell = "Canvas/ConstellationHome/Map/Pages/Content/Cell0/";
constexpr const char* kContinue = "ConstellationContinueDialog/View/";

std::string Platform() {
  const std::string act =
      R"({"control":{"collection":{"trigger_levels":[1],"activities":[4],"during_time":172800,)"
      R"("entry_pos":[1],"popup":1}},"details":[{"id":4,"name":"Constellation","targets":[)"
      R"({"target":1,"coin":100,"star":10},{"target":2,"coin":200,"star":20},)"
      R"({"target":3,"coin":400,"star":40}]}]})";
  return Json{{"abTests", {{"actConfig", act}}}}.dump();
}

// From home (a new player's introduction) into the first level, past the clock's tip.
constexpr const char* kToLevel =
    "wait 3\n"
    "tap-object ConstellationIntroduceDialog/View/Buttons/Play\n"
    "wait-for Canvas/ConstellationHome/ButtonGroup/PlayButton\n"
    "wait 2\n"
    "tap-object Canvas/ConstellationHome/ButtonGroup/PlayButton\n"
    "wait 4\n"
    "tap-object GuideTutorialDialog/Tip/OK\n"
    "wait 0.5\n";

const Json* Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

std::string TextAt(const Json& dump, const std::string& path) {
  const Json* o = Find(dump, path);
  return o ? o->value("text", "") : "<none>";
}

std::vector<test::WheelBox> Boxes(const Json& dump) {
  std::vector<test::WheelBox> out;
  const std::string path = std::string(kGame) + "Wheel/CenterPoint/LetterBox";
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") != path || !o.contains("rect")) continue;
    const Json& r = o["rect"];
    out.push_back({o.value("text", ""), r["x"].get<float>() + r["width"].get<float>() / 2,
                   r["y"].get<float>() + r["height"].get<float>() / 2});
  }
  return out;
}

// The answers of the first group's level whose wheel holds these letters (wheels are unique).
std::vector<std::string> AnswersFor(const std::vector<test::WheelBox>& boxes) {
  std::string letters;
  for (const auto& b : boxes) letters += b.letter;
  std::sort(letters.begin(), letters.end());
  static const Json group = test::DecodePackaged("Config/level_0");
  for (const Json& level : group["levels"]) {
    std::string wheel = level["letters"].get<std::string>();
    std::sort(wheel.begin(), wheel.end());
    if (wheel != letters) continue;
    std::vector<std::string> words;
    for (const Json& a : level["answers"]) words.push_back(a["word"].get<std::string>());
    return words;
  }
  return {};
}

int LitNodes(const Json& dump) {
  int lit = 0;
  for (int k = 0; k < 10; ++k) {
    const Json* node = Find(dump, std::string(kCell) + "Picture/Node" + std::to_string(k));
    if (node && node->value("sprite", "") == "Sprites/star") ++lit;
  }
  return lit;
}

class ConstellationLevelE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.dir().WriteFile("platform.json", Platform());
    test::MarkLaterTutorialsSeen(run_);
  }

  test::QuorvelResult Run(const std::string& script, const std::string& dataDir) {
    run_.dir().WriteFile("script.txt", script);
    std::vector<std::string> args{
        "--headless", "--data-dir", dataDir,    "--platform", run_.dir().Join("platform.json"),
        "--seed",     "1",          "--script", "script.txt"};
    if (!serverUrl_.empty()) {
      args.push_back("--server");
      args.push_back(serverUrl_);
    }
    return run_.RunRaw(args);
  }

  Json Dump(const std::string& file) const {
    return Json::parse(run_.dir().ReadFile(file), nullptr, false);
  }

  // The wheel the first level shows: the same entry on a copy of the data folder (a run with the
  // same seed and data draws the same level and letter order).
  std::vector<test::WheelBox> Probe() {
    const std::filesystem::path probe = run_.dir().Join("probe");
    std::filesystem::remove_all(probe);
    std::filesystem::copy(run_.DataDir(), probe, std::filesystem::copy_options::recursive);
    test::QuorvelResult r = Run(std::string(kToLevel) + "dump-tree probe.json\n", probe.string());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Boxes(Dump("probe.json"));
  }

  test::QuorvelProcess run_;
  std::string serverUrl_;
};

TEST_F(ConstellationLevelE2E, AWonLevelLightsNodesAndALostOneSpendsAHeart) {
  const std::vector<test::WheelBox> boxes = Probe();
  ASSERT_FALSE(boxes.empty()) << "no wheel on the level page";
  const std::vector<std::string> words = AnswersFor(boxes);
  ASSERT_FALSE(words.empty()) << "the level on the wheel is not in Config/level_0";

  std::string script = std::string(kToLevel) + "screenshot level.png\ndump-tree level.json\n";
  for (const std::string& w : words) {
    const std::string lines = test::SwipeLines(w, boxes);
    ASSERT_FALSE(lines.empty()) << w << " is not on the wheel";
    script += lines + "wait 1.2\n";
  }
  script +=
      "wait 12\n"
      "screenshot won.png\n"
      "dump-tree won.json\n"
      "dump-prefs won_prefs.json\n"
      // The next level runs out of time.
      "tap-object Canvas/ConstellationHome/ButtonGroup/PlayButton\n"
      "wait 4\n"
      "dump-tree second.json\n"
      "wait 25\n"
      "dump-tree first_star.json\n"
      "wait 20\n"
      "dump-tree second_star.json\n"
      "wait 19\n"
      "screenshot out_of_time.png\n"
      "dump-tree out_of_time.json\n"
      "tap-object ConstellationContinueDialog/View/GiveUp\n"
      "wait 4\n"
      "dump-tree lost.json\n"
      "dump-prefs lost_prefs.json\n"
      "quit\n";
  test::QuorvelResult r = Run(script, run_.DataDir());
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const Json level = Dump("level.json");
  EXPECT_EQ(TextAt(level, std::string(kGame) + "Clock/Time"), "60") << "the first stage's limit";
  EXPECT_EQ(TextAt(level, std::string(kGame) + "Hud/TopBar/LevelText"), "Cassiopeia");

  const Json won = Dump("won.json");
  EXPECT_EQ(won.value("scene", ""), "Constellation");
  EXPECT_TRUE(Find(won, std::string(kHome) + "ButtonGroup/PlayButton")) << "back on the map";
  EXPECT_EQ(LitNodes(won), 3) << "three stars on the first constellation's nodes";
  const Json wonPrefs = Dump("won_prefs.json");
  EXPECT_EQ(wonPrefs["int"].value("constellation_star", -1), 3);
  EXPECT_EQ(wonPrefs["int"].value("constellation_stage", -1), 0);
  EXPECT_EQ(wonPrefs["int"].value("cst_hearts", 5), 5) << "a won level costs nothing";

  const auto held = [](const Json& dump) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      if (Find(dump, std::string(kGame) + "Clock/Stars/Star" + std::to_string(i))) ++n;
    }
    return n;
  };
  EXPECT_EQ(held(Dump("second.json")), 3);
  EXPECT_EQ(held(Dump("first_star.json")), 2) << "gone as the bar passed two thirds";
  EXPECT_EQ(held(Dump("second_star.json")), 1) << "gone as the bar passed one third";
  const Json out = Dump("out_of_time.json");
  EXPECT_EQ(TextAt(out, std::string(kContinue) + "Title"), "OUT OF TIME!");
  EXPECT_EQ(TextAt(out, std::string(kContinue) + "Refill/Price"), "50");
  EXPECT_TRUE(Find(out, std::string(kContinue) + "Video"));
  EXPECT_EQ(TextAt(out, std::string(kGame) + "Clock/Time"), "0");

  const Json lost = Dump("lost.json");
  EXPECT_TRUE(Find(lost, std::string(kHome) + "ButtonGroup/PlayButton")) << "back on the map";
  EXPECT_EQ(TextAt(lost, std::string(kHome) + "Hearts/Count"), "4");
  EXPECT_EQ(LitNodes(lost), 3) << "a lost level lights nothing";
  EXPECT_EQ(Dump("lost_prefs.json")["int"].value("cst_hearts", -1), 4);

  // A returning player: the event's progress and the spent heart are kept; the pause quits the
  // level for another heart. The entry takes a logged-in player: a guest login on the real server.
  test::TempFolder serverDir;
  test::ServerProcess server;
  const std::string desktop = std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json";
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, serverDir.Join("server.sqlite"), desktop));
  serverUrl_ = server.base_url();
  r =
      Run("wait 3\n"
          "tap-object Canvas/HomePage/ConstellationEntry/Button\n"
          "wait-for Canvas/ConstellationHome/ButtonGroup/PlayButton 30\n"
          "wait 2\n"
          "dump-tree again.json\n"
          "tap-object Canvas/ConstellationHome/ButtonGroup/PlayButton\n"
          "wait 4\n"
          "tap-object Canvas/ConstellationGame/Hud/TopBar/PauseButton\n"
          "wait 1\n"
          "screenshot pause.png\n"
          "dump-tree pause.json\n"
          "tap-object ConstellationContinueDialog/View/PauseLayout/Quit\n"
          "wait 3\n"
          "dump-tree quit.json\n"
          "quit\n",
          run_.DataDir());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json again = Dump("again.json");
  EXPECT_EQ(LitNodes(again), 3);
  EXPECT_EQ(TextAt(again, std::string(kHome) + "Hearts/Count"), "4");
  const Json pause = Dump("pause.json");
  EXPECT_EQ(TextAt(pause, std::string(kContinue) + "Title"), "Are you sure?");
  EXPECT_FALSE(Find(pause, std::string(kContinue) + "Refill")) << "the pause sells no time";
  EXPECT_EQ(TextAt(Dump("quit.json"), std::string(kHome) + "Hearts/Count"), "3");
}

}  // namespace
}  // namespace qv
