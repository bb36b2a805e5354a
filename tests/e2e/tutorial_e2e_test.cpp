// The real binary on a fresh data folder: level 1 shows the first-level tutorial (its bubble over
// the board and the swipe demonstration), swiping the word it asks for passes it, and a restart
// does not bring it back.
//
// Disabled until the game page reports its level stages to the tutorials (the level flow's
// stage hook calling RaiseGuideStage) and its board meets the wheel (a matched word is what
// passes the tutorial); enable it with those connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/daily_bonus_seen.h"
#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kToGame =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 2.5\n";
constexpr const char* kBoxPath = "Canvas/GamePage/Wheel/CenterPoint/LetterBox";
constexpr const char* kBubblePath = "SimpleGuideDialog/View/Bubble/Text";

struct Box {
  std::string letter;
  float x, y;
};

Json Dump(test::QuorvelProcess& run, const char* name) {
  return Json::parse(run.dir().ReadFile(name), nullptr, false);
}

const Json* Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

// The word between the bubble's colour tags.
std::string AskedWord(const std::string& text) {
  const size_t open = text.find('>');
  const size_t close = text.find("</color>");
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return text.substr(open + 1, close - open - 1);
}

// Down on the word's first letter, over the others, up on the last; each box used once.
std::string SwipeOf(const Json& dump, const std::string& word) {
  std::vector<Box> boxes;
  for (const Json& o : dump["objects"]) {
    if (o["path"] != kBoxPath) continue;
    const Json& r = o["rect"];
    boxes.push_back({o.value("text", ""), r["x"].get<float>() + r["width"].get<float>() / 2,
                     r["y"].get<float>() + r["height"].get<float>() / 2});
  }
  std::vector<Box> path;
  std::vector<bool> used(boxes.size(), false);
  for (char c : word) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!used[i] && boxes[i].letter.size() == 1 &&
          std::toupper(static_cast<unsigned char>(boxes[i].letter[0])) ==
              std::toupper(static_cast<unsigned char>(c))) {
        used[i] = true;
        path.push_back(boxes[i]);
        break;
      }
    }
  }
  if (path.size() != word.size() || path.empty()) return "";
  std::ostringstream s;
  s << "down " << path[0].x << " " << path[0].y << "\n";
  for (size_t i = 1; i < path.size(); ++i) {
    s << "move " << (path[i - 1].x + path[i].x) / 2 << " " << (path[i - 1].y + path[i].y) / 2
      << "\nmove " << path[i].x << " " << path[i].y << "\nmove " << path[i].x << " " << path[i].y
      << "\n";
  }
  s << "up " << path.back().x << " " << path.back().y << "\n";
  return s.str();
}

TEST(TutorialE2e, LevelOneTeachesTheSwipeOnce) {
  test::QuorvelProcess run;
  test::QuorvelResult first = run.RunScript(std::string(kToGame) + "dump-tree tutorial.json\n");
  ASSERT_EQ(first.exit_code, 0) << first.err;
  test::MarkDailyBonusSeen(run);
  Json tutorial = Dump(run, "tutorial.json");
  ASSERT_FALSE(tutorial.is_discarded());
  const Json* bubble = Find(tutorial, kBubblePath);
  ASSERT_NE(bubble, nullptr) << "level 1 shows the tutorial's bubble";
  const std::string word = AskedWord(bubble->value("text", ""));
  ASSERT_FALSE(word.empty()) << bubble->dump();
  EXPECT_NE(Find(tutorial, "Canvas/GamePage/SwipeDemo"), nullptr);

  // The same level again (the letter order is kept), then the asked word.
  const std::string swipe = SwipeOf(tutorial, word);
  ASSERT_FALSE(swipe.empty()) << "the wheel spells " << word;
  test::QuorvelResult second =
      run.RunScript(std::string(kToGame) + swipe + "wait 1\ndump-tree passed.json\n");
  ASSERT_EQ(second.exit_code, 0) << second.err;
  Json passed = Dump(run, "passed.json");
  const std::vector<std::string> rows = test::BoardRows(passed);
  EXPECT_NE(std::find(rows.begin(), rows.end(), word), rows.end()) << "the board takes " << word;
  EXPECT_EQ(Find(passed, kBubblePath), nullptr) << "the tutorial ends with its word";

  test::QuorvelResult third = run.RunScript(std::string(kToGame) + "dump-tree again.json\n");
  ASSERT_EQ(third.exit_code, 0) << third.err;
  EXPECT_EQ(Find(Dump(run, "again.json"), kBubblePath), nullptr) << "it does not come back";
}

}  // namespace
}  // namespace qv
