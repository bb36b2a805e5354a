// The tooth game in a real window on a virtual X display: a player of level 600 opens it (the
// script taps through the club), tilts the device with the arrow keys past the guide's tilt step,
// steps the carriage over the odd word's tooth and pulls it with a mouse click (xdotool).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "e2e/live_run.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "e2e/virtual_display.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const Json* Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

// The window's id and where a canvas point (1080x1920, letterboxed) lands on the screen.
struct Window {
  std::string id;
  float x = 0, y = 0, scale = 1, offset_x = 0, offset_y = 0;
  std::string At(float cx, float cy) const {
    return std::to_string(static_cast<int>(x + offset_x + cx * scale)) + " " +
           std::to_string(static_cast<int>(y + offset_y + cy * scale));
  }
};

bool FindWindow(const test::VirtualDisplay& display, Window* w) {
  bool found = false;
  for (int attempt = 0; attempt < 5 && !found; ++attempt) {
    found = display.Xdo("search --sync --onlyvisible --name Quorvel", &w->id);
  }
  if (!found) return false;
  w->id = w->id.substr(0, w->id.find('\n'));
  std::string geometry;
  if (!display.Xdo("getwindowgeometry --shell " + w->id, &geometry)) return false;
  std::istringstream lines(geometry);
  std::string line;
  float width = 0, height = 0;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const float value = std::stof(line.substr(eq + 1));
    if (key == "X") w->x = value;
    if (key == "Y") w->y = value;
    if (key == "WIDTH") width = value;
    if (key == "HEIGHT") height = value;
  }
  if (width <= 0 || height <= 0) return false;
  w->scale = std::min(width / 1080.f, height / 1920.f);
  w->offset_x = (width - 1080.f * w->scale) / 2;
  w->offset_y = (height - 1920.f * w->scale) / 2;
  return true;
}

// The odd word's tooth as a number of 130-unit steps from the middle (-3, -1, 1 or 3).
int OddToothSteps(const Json& dump) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/Misc/tooth_levels.json");
  const Json pool = Json::parse(in, nullptr, false);
  std::multiset<std::string> shown;
  std::vector<std::pair<std::string, float>> teeth;
  for (int i = 0; i < 4; ++i) {
    const std::string tooth = "Canvas/Tooth/Board/Mouth/Teeth/Tooth" + std::to_string(i);
    const Json* o = Find(dump, tooth);
    const Json* word = Find(dump, tooth + "/Picture/Plate/Word");
    if (!o || !word) return 0;
    const Json& r = (*o)["rect"];
    teeth.emplace_back(word->value("text", ""),
                       r["x"].get<float>() + r["width"].get<float>() / 2 - 540);
    shown.insert(teeth.back().first);
  }
  for (const Json& set : pool["levels"]) {
    std::multiset<std::string> all;
    for (const Json& w : set["answers"]) all.insert(w.get<std::string>());
    for (const Json& w : set["wrong"]) all.insert(w.get<std::string>());
    if (all != shown) continue;
    const std::string odd = set["wrong"][0].get<std::string>();
    for (const auto& [word, x] : teeth) {
      if (word == odd) return static_cast<int>(std::lround(x / 130));
    }
  }
  return 0;
}

TEST(ToothWindowE2e, TheArrowKeysTiltTheCarriageOverTheOddToothAndAClickPullsIt) {
  if (!test::OnPath("Xvfb") || !test::OnPath("xdotool")) {
    GTEST_SKIP() << "Xvfb and xdotool are needed (tools/bootstrap.sh installs them)";
  }
  test::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  test::QuorvelProcess files;
  files.dir().WriteFile(
      "data/prefs.json",
      R"({"int":{"usr_max_passed_lvl":599,"clear_progress_v1":0,"usr_credit_amount":1000},"float":{},"string":{}})");
  test::MarkLaterTutorialsSeen(files);
  // Lines go to the game as the test acts: what the window's keys and clicks do lands in the
  // frames of the next line.
  test::LiveRun run(files.dir(), files.DataDir(), test::WindowEnvironment(display.name()));
  run.Send("wait 2");
  run.Send("tap-object Canvas/HomePage/MainEntry/ClubButton");
  run.Send("wait 1");
  run.Send("tap-object WordClubDialog/View/List/Item_tooth/PlayButton");
  run.Send("wait 3");
  const Json board = run.Tree("board.json");
  ASSERT_TRUE(board.is_object()) << files.dir().ReadFile("stderr.txt");
  ASSERT_NE(Find(board, "Canvas/Tooth/ToothGuide/Picture/Phone"), nullptr) << "the tilt step";
  const int target = OddToothSteps(board);
  ASSERT_NE(target, 0) << "the mouth shows a packaged set";
  Window window;
  ASSERT_TRUE(FindWindow(display, &window));
  // The pointer over the window gives it the keys.
  ASSERT_TRUE(display.Xdo("mousemove " + window.At(540, 1120) + " sleep 0.3"));

  // Two steps right (0.26 g) pass the guide's tilt step.
  ASSERT_TRUE(display.Xdo("key --delay 100 Right Right sleep 0.3"));
  run.Send("wait 1");
  const Json tap = run.Tree("tap.json");
  ASSERT_NE(Find(tap, "Canvas/Tooth/ToothGuide/Picture/Hand"), nullptr)
      << files.dir().ReadFile("stderr.txt");
  // On to the odd word's tooth, 130 units a step.
  std::string keys = "key --delay 100";
  for (int at = 2; at != target; at += at < target ? 1 : -1)
    keys += at < target ? " Right" : " Left";
  ASSERT_TRUE(display.Xdo(keys + " sleep 0.3"));
  run.Send("wait 1.5");
  const Json over = run.Tree("over.json");
  const Json* carriage = Find(over, "Canvas/Tooth/Platformer/Carriage");
  ASSERT_NE(carriage, nullptr);
  EXPECT_NEAR((*carriage)["rect"]["x"].get<float>() + 95, 540 + 130.f * static_cast<float>(target),
              2);

  // A click on the board, its press and release in frames of their own.
  ASSERT_TRUE(display.Xdo("mousedown 1 sleep 0.2"));
  run.Send("frames 2");
  run.Tree("pressed.json");
  ASSERT_TRUE(display.Xdo("mouseup 1 sleep 0.2"));
  run.Send("frames 2");
  run.Send("wait 2");
  const Json after = run.Tree("after.json");
  const Json* score = Find(after, "Canvas/Tooth/Hud/Score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->value("text", ""), "10") << "the odd word's tooth was pulled";
  EXPECT_EQ(Find(after, "Canvas/Tooth/ToothGuide"), nullptr) << "the click ended the guide";
  EXPECT_EQ(run.Finish(), 0) << files.dir().ReadFile("stderr.txt");
}

}  // namespace
}  // namespace qv
