// The real game in a real window on a virtual X display: a new player clicks Play and swipes the
// first level's words through the window with the mouse (xdotool), and the automation reads the
// board and the clear dialog back.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"
#include "e2e/virtual_display.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kPlayButton = "Canvas/HomePage/PlayButton";

// Canvas units (1080x1920, y down) to screen pixels of the window, which letterboxes the canvas.
struct WindowMap {
  float x = 0, y = 0, scale = 1, offset_x = 0, offset_y = 0;
  std::pair<int, int> operator()(float cx, float cy) const {
    return {static_cast<int>(x + offset_x + cx * scale),
            static_cast<int>(y + offset_y + cy * scale)};
  }
};

bool FindWindow(const test::VirtualDisplay& display, WindowMap* map) {
  std::string id;
  // A search fails outright when a window it looks at goes meanwhile (the game's renderer probe).
  bool found = false;
  for (int attempt = 0; attempt < 5 && !found; ++attempt) {
    found = display.Xdo("search --sync --onlyvisible --name Quorvel", &id);
  }
  if (!found) return false;
  id = id.substr(0, id.find('\n'));
  std::string geometry;
  if (!display.Xdo("getwindowgeometry --shell " + id, &geometry)) return false;
  std::istringstream lines(geometry);
  std::string line;
  float w = 0, h = 0;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const float value = std::stof(line.substr(eq + 1));
    if (key == "X") map->x = value;
    if (key == "Y") map->y = value;
    if (key == "WIDTH") w = value;
    if (key == "HEIGHT") h = value;
  }
  if (w <= 0 || h <= 0) return false;
  map->scale = std::min(w / 1080.f, h / 1920.f);
  map->offset_x = (w - 1080.f * map->scale) / 2;
  map->offset_y = (h - 1920.f * map->scale) / 2;
  return true;
}

// The dump the script writes at `name`, once it is complete.
Json AwaitDump(const test::QuorvelProcess& run, test::Child& game, const std::string& name) {
  for (int i = 0; i < 1200; ++i) {
    Json doc = Json::parse(run.dir().ReadFile(name), nullptr, false);
    if (!doc.is_discarded() && doc.contains("objects")) return doc;
    if (game.Wait(0.05) >= 0) break;
  }
  return nullptr;
}

const Json* Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

std::string Move(const WindowMap& map, float cx, float cy, const char* pause = "0.05") {
  auto [x, y] = map(cx, cy);
  return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep " + pause + " ";
}

// Down on the first letter, through the others, up on the last. The pointer rests on each letter
// and goes between them in small steps, so even a slow frame sees it on every box it crosses.
std::string Swipe(const WindowMap& map, const std::string& word,
                  const std::vector<test::WheelBox>& boxes) {
  std::vector<const test::WheelBox*> path;
  std::vector<bool> used(boxes.size(), false);
  for (char c : word) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!used[i] && boxes[i].letter.size() == 1 && boxes[i].letter[0] == c) {
        used[i] = true;
        path.push_back(&boxes[i]);
        break;
      }
    }
  }
  if (path.size() != word.size()) return "";
  constexpr int kSteps = 5;
  constexpr const char* kRest = "0.25";
  std::string s = Move(map, path[0]->x, path[0]->y, kRest) + "mousedown 1 sleep 0.25 ";
  for (size_t i = 1; i < path.size(); ++i) {
    for (int k = 1; k < kSteps; ++k) {
      const float t = static_cast<float>(k) / kSteps;
      s += Move(map, path[i - 1]->x + (path[i]->x - path[i - 1]->x) * t,
                path[i - 1]->y + (path[i]->y - path[i - 1]->y) * t);
    }
    s += Move(map, path[i]->x, path[i]->y, kRest);
  }
  return s + "mouseup 1 sleep 0.6";
}

TEST(WindowE2e, ANewPlayerPlaysTheFirstLevelWithTheMouseInARealWindow) {
  if (!test::OnPath("Xvfb") || !test::OnPath("xdotool")) {
    GTEST_SKIP() << "Xvfb and xdotool are needed (tools/bootstrap.sh installs them)";
  }
  test::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  test::QuorvelProcess run;
  run.dir().WriteFile("script.txt",
                      "wait 2\n"
                      "dump-tree home.json\n"
                      "wait-for Canvas/GamePage/Wheel/CenterPoint/LetterBox 60\n"
                      "wait 3\n"
                      "dump-tree game.json\n"
                      "wait-for LevelClearDialog/View/Buttons/Next 120\n"
                      "wait 1\n"
                      "dump-tree end.json\n"
                      "quit\n");
  test::Child game;
  ASSERT_TRUE(game.Start({QUORVEL_EXE, "--data-dir", run.DataDir(), "--platform", "none", "--seed",
                          "1", "--script", "script.txt"},
                         test::WindowEnvironment(display.name()), run.dir().path(),
                         run.dir().Join("stdout.txt"), run.dir().Join("stderr.txt")));

  const Json home = AwaitDump(run, game, "home.json");
  ASSERT_TRUE(home.is_object()) << run.dir().ReadFile("stderr.txt");
  WindowMap map;
  ASSERT_TRUE(FindWindow(display, &map));
  const Json* play = Find(home, kPlayButton);
  ASSERT_NE(play, nullptr);
  const Json& r = (*play)["rect"];
  ASSERT_TRUE(display.Xdo(Move(map, r["x"].get<float>() + r["width"].get<float>() / 2,
                               r["y"].get<float>() + r["height"].get<float>() / 2) +
                          "click 1"));

  const Json page = AwaitDump(run, game, "game.json");
  ASSERT_TRUE(page.is_object()) << run.dir().ReadFile("stderr.txt");
  const std::vector<test::WheelBox> boxes = test::WheelBoxes(page);
  std::vector<std::string> answers = test::LevelAnswers(1);
  ASSERT_FALSE(answers.empty());
  // The tutorial asks for one word first (its bubble names it); the rest follow in any order.
  const Json* bubble = Find(page, "SimpleGuideDialog/View/Bubble/Text");
  ASSERT_NE(bubble, nullptr) << "the first-level tutorial is up";
  const std::string asked = bubble->value("text", "");
  std::stable_partition(answers.begin(), answers.end(), [&](const std::string& w) {
    return asked.find(">" + w + "<") != std::string::npos;
  });
  for (const std::string& word : answers) {
    usleep(1500 * 1000);  // the board takes the word in before the next swipe
    const std::string swipe = Swipe(map, word, boxes);
    ASSERT_FALSE(swipe.empty()) << word;
    ASSERT_TRUE(display.Xdo(swipe)) << word;
  }

  EXPECT_EQ(game.Wait(150), 0) << run.dir().ReadFile("stderr.txt");
  const Json end = Json::parse(run.dir().ReadFile("end.json"), nullptr, false);
  ASSERT_FALSE(end.is_discarded()) << "the clear dialog never came";
  EXPECT_NE(Find(end, test::kClearNextPath), nullptr);
}

}  // namespace
}  // namespace qv
