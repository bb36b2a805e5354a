// The real binary on a fresh data folder: level 1 shows the first-level tutorial (its bubble over
// the board and the swipe demonstration), swiping the word it asks for passes it, and a restart
// does not bring it back. Going home in the middle of a tutorial (pause, back key) leaves nothing
// of it on home, for a new player and for one whose last run ended in the middle of it, and the
// tutorial teaches again on the next entry; the useless-letter tutorial of a returning player
// leaves home clean too.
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
  test::MarkLaterTutorialsSeen(run);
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
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult second =
      run.RunScript(std::string(kToGame) + swipe + "wait 1\ndump-tree passed.json\n");
  ASSERT_EQ(second.exit_code, 0) << second.err;
  Json passed = Dump(run, "passed.json");
  const std::vector<std::string> rows = test::BoardRows(passed);
  EXPECT_NE(std::find(rows.begin(), rows.end(), word), rows.end()) << "the board takes " << word;
  EXPECT_EQ(Find(passed, kBubblePath), nullptr) << "the tutorial ends with its word";

  test::MarkLaterTutorialsSeen(run);

  test::QuorvelResult third = run.RunScript(std::string(kToGame) + "dump-tree again.json\n");
  ASSERT_EQ(third.exit_code, 0) << third.err;
  EXPECT_EQ(Find(Dump(run, "again.json"), kBubblePath), nullptr) << "it does not come back";
}

bool HasPrefix(const Json& dump, const std::string& prefix) {
  for (const Json& o : dump["objects"]) {
    if (o["path"].get<std::string>().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// Home as the dump shows it, with nothing of a tutorial left on it.
void ExpectCleanHome(const Json& home) {
  ASSERT_FALSE(home.is_discarded());
  EXPECT_NE(Find(home, "Canvas/HomePage/PlayButton"), nullptr) << "home is shown";
  EXPECT_EQ(Find(home, kBoxPath), nullptr);
  for (const char* left : {"SimpleGuideDialog", "GuideTutorialDialog", "Canvas/GamePage"}) {
    EXPECT_FALSE(HasPrefix(home, left)) << left << " is left on home";
  }
}

struct Leave {
  const char* name;
  const char* lines;
};
constexpr Leave kLeaves[] = {
    {"pause", "tap-object Canvas/GamePage/Hud/TopBar/PauseButton\n"},
    {"back key", "key escape\n"},
};

TEST(TutorialE2e, HomeInTheMiddleOfTheFirstTutorialLeavesNoBubbleAndItTeachesAgain) {
  for (const Leave& leave : kLeaves) {
    SCOPED_TRACE(leave.name);
    test::QuorvelProcess run;
    test::MarkLaterTutorialsSeen(run);
    test::QuorvelResult first =
        run.RunScript(std::string(kToGame) + "dump-tree tutorial.json\n" + leave.lines +
                      "wait 2\n"
                      "dump-tree home.json\n"
                      "tap-object Canvas/HomePage/PlayButton\n"
                      "wait 2.5\n"
                      "dump-tree again.json\n");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const Json tutorial = Dump(run, "tutorial.json");
    ASSERT_NE(Find(tutorial, kBubblePath), nullptr) << "level 1 shows the bubble";
    ExpectCleanHome(Dump(run, "home.json"));

    // Level 1 again: the tutorial starts over and its word still passes it.
    const Json again = Dump(run, "again.json");
    const Json* bubble = Find(again, kBubblePath);
    ASSERT_NE(bubble, nullptr) << "the tutorial teaches again";
    const std::string word = AskedWord(bubble->value("text", ""));
    const std::string swipe = SwipeOf(again, word);
    ASSERT_FALSE(swipe.empty()) << word;
    test::MarkDailyBonusSeen(run);
    test::MarkLaterTutorialsSeen(run);
    test::QuorvelResult second =
        run.RunScript(std::string(kToGame) + swipe + "wait 1\ndump-tree passed.json\n");
    ASSERT_EQ(second.exit_code, 0) << second.err;
    const Json passed = Dump(run, "passed.json");
    const std::vector<std::string> rows = test::BoardRows(passed);
    EXPECT_NE(std::find(rows.begin(), rows.end(), word), rows.end()) << word;
    EXPECT_EQ(Find(passed, kBubblePath), nullptr);
  }
}

TEST(TutorialE2e, AReturningPlayerCutOffInTheTutorialIsTaughtAgainAndLeavesHomeClean) {
  test::QuorvelProcess run;
  // The first run ends while the bubble is up.
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult cut = run.RunScript(std::string(kToGame) + "dump-tree cut.json\n");
  ASSERT_EQ(cut.exit_code, 0) << cut.err;
  ASSERT_NE(Find(Dump(run, "cut.json"), kBubblePath), nullptr);
  test::MarkDailyBonusSeen(run);

  test::MarkLaterTutorialsSeen(run);

  test::QuorvelResult back = run.RunScript(std::string(kToGame) +
                                           "dump-tree resumed.json\n"
                                           "tap-object Canvas/GamePage/Hud/TopBar/PauseButton\n"
                                           "wait 2\n"
                                           "dump-tree home.json\n");
  ASSERT_EQ(back.exit_code, 0) << back.err;
  EXPECT_NE(Find(Dump(run, "resumed.json"), kBubblePath), nullptr) << "the tutorial comes back";
  ExpectCleanHome(Dump(run, "home.json"));
}

TEST(TutorialE2e, TheUselessLetterTutorialOfAReturningPlayerLeavesHomeClean) {
  test::QuorvelProcess run;
  // A player who started on level 1 and has since reached the first level with a useless
  // letter (a full purse keeps the purchase offers away).
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult start =
      run.RunScript("wait 2\ntap-object Canvas/HomePage/PlayButton\nwait 3\n");
  ASSERT_EQ(start.exit_code, 0) << start.err;
  int level = 0;
  for (int n = 1; n <= 200 && level == 0; ++n) {
    const Json record = test::LevelRecord(n);
    if (record.is_object() && record.contains("obstruct_letters")) level = n;
  }
  ASSERT_GT(level, 1);
  Json prefs = Json::parse(run.dir().ReadFile("data/prefs.json"), nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  prefs["int"]["usr_max_passed_lvl"] = level - 1;
  prefs["int"]["usr_credit_amount"] = 501;
  run.dir().WriteFile("data/prefs.json", prefs.dump());
  test::MarkDailyBonusSeen(run);

  // The first Play from there shows the new wallpapers; the next one enters the level.
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult play = run.RunScript(
      "wait 2\n"
      "tap-object Canvas/HomePage/PlayButton\n"
      "wait 3\n"
      "tap-object WallPaperShopDialog/View/CloseButton\n"
      "wait 2\n"
      "tap-object Canvas/HomePage/PlayButton\n"
      "wait-for GuideTutorialDialog/Tip/OK 20\n"
      "wait 1\n"
      "dump-tree tip.json\n"
      "tap-object GuideTutorialDialog/Tip/OK\n"
      // The first useless letters come with a bomb as a gift.
      "wait-for GiftPropDialog/View/Continue 10\n"
      "wait 1\n"
      "tap-object GiftPropDialog/View/Continue\n"
      "wait 4\n"
      "dump-tree level.json\n"
      "tap-object Canvas/GamePage/Hud/TopBar/PauseButton\n"
      "wait 2\n"
      "dump-tree home.json\n");
  ASSERT_EQ(play.exit_code, 0) << play.err;
  EXPECT_NE(Find(Dump(run, "tip.json"), "GuideTutorialDialog"), nullptr);
  const Json levelDump = Dump(run, "level.json");
  EXPECT_EQ(Find(levelDump, "GuideTutorialDialog"), nullptr);
  EXPECT_GE(test::WheelBoxes(levelDump).size(), 3u) << "the letters came in after the tip";
  ExpectCleanHome(Dump(run, "home.json"));
}

}  // namespace
}  // namespace qv
