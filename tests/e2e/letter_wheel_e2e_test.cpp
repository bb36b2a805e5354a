// The real binary on the game page: Play deals the current level onto the wheel, a scripted
// swipe over the letter boxes reaches the board, which shows the word when it is an answer, the
// screenshot taken mid-swipe shows the line, and the back key returns home.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/daily_bonus_seen.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"
#include "engine/render/sprite.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kToGame =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 1.5\n";
constexpr const char* kBoxPath = "Canvas/GamePage/Wheel/CenterPoint/LetterBox";

struct Box {
  std::string letter;
  float x, y;  // centre, canvas units
};

std::vector<Box> Boxes(const Json& dump) {
  std::vector<Box> out;
  for (const Json& o : dump["objects"]) {
    if (o["path"] != kBoxPath) continue;
    const Json& r = o["rect"];
    out.push_back({o.value("text", ""), r["x"].get<float>() + r["width"].get<float>() / 2,
                   r["y"].get<float>() + r["height"].get<float>() / 2});
  }
  return out;
}

bool HasPath(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return true;
  }
  return false;
}

// Near-white pixels within `r` canvas units of (x, y) on a 1080x1920 shot.
int WhiteNear(const Texture& t, float x, float y, int r) {
  int n = 0;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
      if (px < 0 || py < 0 || px >= t.width() || py >= t.height()) continue;
      const uint8_t* p = &t.pixels()[(static_cast<size_t>(py) * t.width() + px) * 4];
      n += p[0] > 235 && p[1] > 235 && p[2] > 235;
    }
  }
  return n;
}

TEST(LetterWheelE2e, AScriptedSwipeReachesTheBoardWithItsWordAndDrawsTheLine) {
  test::QuorvelProcess run;
  // Past the first level, so that its tutorial does not stand over the wheel.
  run.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":1}})");
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult first = run.RunScript(std::string(kToGame) + "dump-tree game.json\n");
  test::MarkDailyBonusSeen(run);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  Json dump = Json::parse(run.dir().ReadFile("game.json"), nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  std::vector<Box> boxes = Boxes(dump);
  ASSERT_GE(boxes.size(), 3u) << "the wheel shows the level's letters";
  for (const Box& b : boxes) EXPECT_EQ(b.letter.size(), 1u);

  // The saved letter order brings the same places back in the second run.
  std::ostringstream script;
  script << kToGame << "down " << boxes[0].x << " " << boxes[0].y << "\n";
  std::string word = boxes[0].letter;
  for (size_t i = 1; i < boxes.size(); ++i) {
    const Box& from = boxes[i - 1];
    const Box& to = boxes[i];
    script << "move " << (from.x + to.x) / 2 << " " << (from.y + to.y) / 2 << "\n";
    script << "move " << to.x << " " << to.y << "\nmove " << to.x << " " << to.y << "\n";
    word += to.letter;
  }
  const Box& last = boxes.back();
  script << "screenshot swipe.png\n"
         << "up " << last.x << " " << last.y << "\n"
         << "wait 1\n"
         << "dump-tree judged.json\n"
         << "key escape\n"
         << "wait 1.5\n"
         << "dump-tree home.json\n";
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult second = run.RunScript(script.str());
  ASSERT_EQ(second.exit_code, 0) << second.err;

  // The board judged the word: an answer fills its row, any other word leaves the rows empty.
  Json judged = Json::parse(run.dir().ReadFile("judged.json"), nullptr, false);
  ASSERT_FALSE(judged.is_discarded());
  const std::vector<std::string> answers = test::LevelAnswers(2);
  const bool isAnswer = std::find(answers.begin(), answers.end(), word) != answers.end();
  const std::vector<std::string> rows = test::BoardRows(judged);
  EXPECT_EQ(std::find(rows.begin(), rows.end(), word) != rows.end(), isAnswer) << word;

  std::shared_ptr<Texture> shot = Texture::LoadFile(run.dir().Join("swipe.png"));
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1080);
  // Halfway between two joined letters lies only the line.
  EXPECT_GT(WhiteNear(*shot, (boxes[0].x + boxes[1].x) / 2, (boxes[0].y + boxes[1].y) / 2, 14), 20);

  Json home = Json::parse(run.dir().ReadFile("home.json"), nullptr, false);
  ASSERT_FALSE(home.is_discarded());
  EXPECT_TRUE(HasPath(home, "Canvas/HomePage/PlayButton"));
  EXPECT_FALSE(HasPath(home, kBoxPath)) << "the back key leaves the game page";
}

}  // namespace
}  // namespace qv
