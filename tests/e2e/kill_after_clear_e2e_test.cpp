// A player who kills the game (SIGKILL: nothing runs on the way out) the moment the level-clear
// dialog shows still finds the level passed on the next launch, and no file of the data folder is
// torn or refused. Played from a new player's level 1 and a returning player's level 5.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using test::Json;

constexpr const char* kToGame =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 2\n";

std::string Prefs(int passed) {
  return passed == 0 ? ""
                     : R"({"int":{"usr_max_passed_lvl":)" + std::to_string(passed) +
                           R"(},"float":{},"string":{}})";
}

// Opens the level and swipes every answer; the wheel's places come from a first launch of
// another folder with the same preferences (the same seed deals the same order).
std::string SolveScript(int level, const std::string& prefs) {
  test::QuorvelProcess probe;
  if (!prefs.empty()) probe.dir().WriteFile("data/prefs.json", prefs);
  test::MarkLaterTutorialsSeen(probe);
  test::QuorvelResult open = probe.RunScript(std::string(kToGame) + "dump-tree open.json\n");
  EXPECT_EQ(open.exit_code, 0) << open.err;
  const std::vector<test::WheelBox> boxes =
      test::WheelBoxes(Json::parse(probe.dir().ReadFile("open.json"), nullptr, false));
  std::string script = kToGame;
  for (const std::string& word : test::LevelAnswers(level)) {
    const std::string lines = test::SwipeLines(word, boxes);
    EXPECT_FALSE(lines.empty()) << word;
    script += lines + "wait 1\n";
  }
  return script;
}

TEST(KillAfterClearE2e, TheLevelStaysPassedWhenTheGameIsKilledAsTheClearDialogShows) {
  struct Case {
    int level;
    const char* dialog;  // what shows first once the level is won
  } cases[] = {{1, "LevelClearDialog"}, {5, "UpgradeTransitionDialog"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    test::QuorvelProcess run;
    const std::string prefs = Prefs(c.level - 1);
    if (!prefs.empty()) run.dir().WriteFile("data/prefs.json", prefs);
    test::MarkLaterTutorialsSeen(run);
    // The marker is written once the dialog is up; the run would go on for minutes after it.
    const std::string script = SolveScript(c.level, prefs) + "wait-for " + c.dialog +
                               " 60\n"
                               "dump-tree shown.json\n"
                               "wait 3600\n";
    const std::string marker = run.dir().Join("shown.json");
    test::QuorvelResult killed =
        run.RunScript(script, {}, [&] { return access(marker.c_str(), F_OK) == 0; });
    ASSERT_EQ(killed.exit_code, 128 + SIGKILL) << killed.err;
    ASSERT_TRUE(
        test::HasObject(Json::parse(run.dir().ReadFile("shown.json"), nullptr, false), c.dialog));

    test::QuorvelResult again = run.RunScript(
        "wait 2\n"
        "dump-prefs prefs.json\n"
        "expect-text Canvas/HomePage/LevelText \"Level " +
        std::to_string(c.level + 1) + "\"\n");
    ASSERT_EQ(again.exit_code, 0) << again.err;
    const Json saved = Json::parse(run.dir().ReadFile("prefs.json"), nullptr, false);
    EXPECT_EQ(saved["int"].value("usr_max_passed_lvl", -1), c.level);
    for (const std::string& name : run.dir().List("data")) {
      EXPECT_EQ(name.find(".damaged-"), std::string::npos) << "refused as torn: " << name;
    }
    EXPECT_EQ(again.err.find("damaged"), std::string::npos) << again.err;
  }
}

}  // namespace
}  // namespace qv
