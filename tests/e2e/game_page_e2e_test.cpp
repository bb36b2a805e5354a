// The real binary plays the main mode: Play opens the current level, every answer swiped on the
// wheel fills its row, the full board ends in the level-clear dialog, whose Next enters the next
// level; progress and a half-played board survive restarts; the back key goes home; damaged saved
// state still opens a playable level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/daily_bonus_seen.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using test::Json;

constexpr const char* kToGame =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 2\n";

Json Dump(const test::QuorvelProcess& run, const std::string& file) {
  return Json::parse(run.dir().ReadFile(file), nullptr, false);
}

int PrefInt(const Json& prefs, const std::string& key) {
  if (!prefs.is_object() || !prefs["int"].contains(key)) return -1;
  return prefs["int"][key].get<int>();
}

std::string SortedLetters(const std::vector<test::WheelBox>& boxes) {
  std::string letters;
  for (const auto& b : boxes) letters += b.letter;
  std::sort(letters.begin(), letters.end());
  return letters;
}

// The wheel of the level the game page shows now, from a run that only opens it.
std::vector<test::WheelBox> OpenLevel(test::QuorvelProcess& run, Json* dump = nullptr) {
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult r = run.RunScript(std::string(kToGame) + "dump-tree open.json\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  Json d = Dump(run, "open.json");
  if (dump) *dump = d;
  return d.is_discarded() ? std::vector<test::WheelBox>{} : test::WheelBoxes(d);
}

// Swipes every answer of level n (its wheel as `boxes`), checks each lands on the board, taps the
// clear dialog's Next and returns the wheel of the next level.
std::vector<test::WheelBox> PlayLevel(test::QuorvelProcess& run, int n,
                                      const std::vector<test::WheelBox>& boxes) {
  const std::vector<std::string> answers = test::LevelAnswers(n);
  EXPECT_FALSE(answers.empty()) << "level " << n;
  std::string script = kToGame;
  for (size_t i = 0; i < answers.size(); ++i) {
    const std::string lines = test::SwipeLines(answers[i], boxes);
    EXPECT_FALSE(lines.empty()) << answers[i] << " on the wheel of level " << n;
    script += lines + "wait 1\ndump-tree word" + std::to_string(i) + ".json\n";
  }
  // A first pass from level 3 on goes through the level-up transition before the clear dialog.
  if (n >= 3) script += "wait-for UpgradeTransitionDialog 30\n";
  script += "wait-for " + std::string(test::kClearNextPath) +
            " 30\n"
            "wait 1\n"
            "dump-tree clear.json\n"
            "tap-object " +
            std::string(test::kClearNextPath) +
            "\n"
            "wait 2\n"
            "dump-tree next.json\n";
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult r = run.RunScript(script);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  for (size_t i = 0; i < answers.size(); ++i) {
    const std::vector<std::string> rows =
        test::BoardRows(Dump(run, "word" + std::to_string(i) + ".json"));
    for (size_t k = 0; k <= i; ++k) {
      EXPECT_NE(std::find(rows.begin(), rows.end(), answers[k]), rows.end())
          << "level " << n << ": " << answers[k] << " shows after word " << i;
    }
  }
  EXPECT_TRUE(test::HasObject(Dump(run, "clear.json"), test::kClearNextPath)) << "level " << n;
  if (n < 3) {
    EXPECT_FALSE(test::HasObject(Dump(run, "clear.json"), "UpgradeTransitionDialog"));
  }
  return test::WheelBoxes(Dump(run, "next.json"));
}

TEST(GamePageE2e, PlaysLevelOneToThreeKeepsProgressAndAHalfPlayedBoardOverRestarts) {
  test::QuorvelProcess run;
  Json first;
  std::vector<test::WheelBox> boxes = OpenLevel(run, &first);
  test::MarkDailyBonusSeen(run);
  const Json level1 = test::LevelRecord(1);
  ASSERT_TRUE(level1.is_object());
  std::string letters = level1["letters"];
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(SortedLetters(boxes), letters) << "Play opens level 1";
  EXPECT_EQ(test::BoardRows(first).size(), test::LevelAnswers(1).size());

  for (int n = 1; n <= 3; ++n) {
    boxes = PlayLevel(run, n, boxes);
    ASSERT_FALSE(boxes.empty()) << "level " << n + 1 << " is dealt after Next";
  }

  test::MarkLaterTutorialsSeen(run);

  test::QuorvelResult restart = run.RunScript("wait 2\ndump-prefs prefs.json\n");
  ASSERT_EQ(restart.exit_code, 0) << restart.err;
  EXPECT_EQ(PrefInt(Dump(run, "prefs.json"), "usr_max_passed_lvl"), 3);

  const std::string word = test::LevelAnswers(4).at(0);
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult half =
      run.RunScript(std::string(kToGame) + test::SwipeLines(word, boxes) + "wait 1\n");
  ASSERT_EQ(half.exit_code, 0) << half.err;

  test::MarkLaterTutorialsSeen(run);

  test::QuorvelResult again = run.RunScript(std::string(kToGame) +
                                            "dump-tree back.json\n"
                                            "key escape\n"
                                            "wait 1.5\n"
                                            "dump-tree home.json\n");
  ASSERT_EQ(again.exit_code, 0) << again.err;
  const std::vector<std::string> rows = test::BoardRows(Dump(run, "back.json"));
  EXPECT_NE(std::find(rows.begin(), rows.end(), word), rows.end()) << word << " stays on the board";
  EXPECT_EQ(SortedLetters(test::WheelBoxes(Dump(run, "back.json"))), SortedLetters(boxes));

  const Json home = Dump(run, "home.json");
  EXPECT_TRUE(test::HasObject(home, "Canvas/HomePage/PlayButton"));
  EXPECT_FALSE(test::HasObject(home, test::kLetterBoxPath)) << "the back key leaves the game page";
}

struct BadState {
  const char* name;
  const char* file;
  const char* content;
  const char* logged;
};

TEST(GamePageE2e, DamagedSavedStateStillOpensAPlayableLevelAndSaysWhy) {
  const BadState cases[] = {
      // 501 coins: home's purchase guide is not due and leaves Play free.
      {"current level beyond the content", "prefs.json",
       R"({"int":{"usr_max_passed_lvl":123456,"clear_progress_v1":0,"usr_credit_amount":501},"float":{},"string":{}})",
       "cannot be loaded"},
      {"damaged board progress", "lvlpgr.dat", "{\"levelId\": 1, \"levelProgress\": [[{",
       "board progress"},
      {"letter order that is no order", "pidx.dat", R"({"Indexes":[1,0,0,2,2,4,7]})",
       "saved letter order is damaged"},
  };
  for (const BadState& c : cases) {
    SCOPED_TRACE(c.name);
    test::QuorvelProcess run;
    run.dir().WriteFile("data/" + std::string(c.file), c.content);
    // Level 2 is not a guide level, so its wheel reads the saved order.
    if (std::string(c.file) == "pidx.dat") {
      run.dir().WriteFile(
          "data/prefs.json",
          R"({"int":{"usr_max_passed_lvl":1,"clear_progress_v1":0},"float":{},"string":{}})");
    }
    Json dump;
    test::MarkLaterTutorialsSeen(run);
    test::QuorvelResult r = run.RunScript(std::string(kToGame) + "dump-tree open.json\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    dump = Dump(run, "open.json");
    const std::vector<test::WheelBox> boxes = test::WheelBoxes(dump);
    EXPECT_GE(boxes.size(), 3u);
    EXPECT_FALSE(test::BoardRows(dump).empty());
    EXPECT_NE(r.err.find(c.logged), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace qv
