// The real binary's home page: the job list opens a chapter's level list, whose first level
// replays level 1 without touching the stored progress; the back key closes the top dialog first
// and asks to quit on home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using test::Json;

constexpr int kPassed = 3;

Json Dump(const test::QuorvelProcess& run, const std::string& file) {
  return Json::parse(run.dir().ReadFile(file), nullptr, false);
}

bool Active(const Json& dump, const std::string& path) { return test::HasObject(dump, path); }

TEST(HomeE2e, TheLevelListReplaysLevelOneAndKeepsTheHighestLevel) {
  test::QuorvelProcess run;
  run.dir().WriteFile("data/prefs.json",
                      R"({"int": {"usr_max_passed_lvl": )" + std::to_string(kPassed) + "}}");
  test::QuorvelResult r = run.RunScript(
      "wait 2\n"
      "dump-tree home.json\n"
      "key a\n"
      "wait 1\n"
      "tap-object JobListDialog/View/List/Content/Title1\n"
      "wait 1\n"
      "dump-tree list.json\n"
      "tap-object LevelListDialog/View/List/Content/Level1\n"
      "wait 3\n"
      "dump-tree game.json\n"
      "dump-prefs after.json\n"
      "quit\n");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;

  Json home = Dump(run, "home.json");
  ASSERT_FALSE(home.is_discarded());
  EXPECT_TRUE(Active(home, "Canvas/HomePage/SettingButton"));
  EXPECT_TRUE(Active(home, "Canvas/HomePage/MainEntry/JobButton"));

  Json list = Dump(run, "list.json");
  ASSERT_FALSE(list.is_discarded());
  EXPECT_TRUE(Active(list, "LevelListDialog/View/List/Content/Level1"));
  // The levels past the highest available one are locked.
  EXPECT_TRUE(Active(
      list, "LevelListDialog/View/List/Content/Level" + std::to_string(kPassed + 2) + "/Lock"));
  EXPECT_FALSE(Active(list, "LevelListDialog/View/List/Content/Level1/Lock"));

  Json game = Dump(run, "game.json");
  ASSERT_FALSE(game.is_discarded());
  EXPECT_TRUE(Active(game, "Canvas/GamePage"));
  EXPECT_FALSE(Active(game, "LevelListDialog"));
  EXPECT_FALSE(Active(game, "JobListDialog"));
  // The wheel is level 1's: its first answer can be swiped on it.
  const std::vector<std::string> answers = test::LevelAnswers(1);
  ASSERT_FALSE(answers.empty());
  EXPECT_FALSE(test::SwipeLines(answers.front(), test::WheelBoxes(game)).empty());

  Json prefs = Dump(run, "after.json");
  ASSERT_FALSE(prefs.is_discarded());
  EXPECT_EQ(prefs["int"].value("usr_max_passed_lvl", -1), kPassed);
}

TEST(HomeE2e, TheBackKeyClosesTheTopDialogThenAsksToQuit) {
  test::QuorvelProcess run;
  test::QuorvelResult r = run.RunScript(
      "wait 2\n"
      "key a\n"
      "wait 1\n"
      "dump-tree open.json\n"
      "key escape\n"
      "wait 1\n"
      "dump-tree closed.json\n"
      "key escape\n"
      "wait 1\n"
      "dump-tree quit.json\n"
      "quit\n");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  Json open = Dump(run, "open.json");
  Json closed = Dump(run, "closed.json");
  Json quit = Dump(run, "quit.json");
  ASSERT_FALSE(open.is_discarded() || closed.is_discarded() || quit.is_discarded());
  EXPECT_TRUE(Active(open, "JobListDialog"));
  EXPECT_FALSE(Active(closed, "JobListDialog"));
  EXPECT_FALSE(Active(closed, "QuitDialog"));
  EXPECT_TRUE(Active(closed, "Canvas/HomePage"));
  EXPECT_TRUE(Active(quit, "QuitDialog"));
}

}  // namespace
}  // namespace qv
