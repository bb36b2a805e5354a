// The real binary ends level 1: the "Level Complete!" logo pops over the game page, then the
// level-clear dialog moves its strip on to level 2, its Next button grows in naming the next
// level, and Next enters level 2; its Home goes home instead. A struggling player's level 10
// ends in the offer to jump to level 31 instead, with no loading panel in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using test::Json;

// Each test builds one whole script first, runs it in its own data folder, and reads the dumps
// only after the game has exited. SolveScript needs a launch of its own before that, since the
// swipes depend on where the wheel put its letters. The tests append their waits, taps and dumps
// to the script it returns. The small readers turn a missing object into a marker value, so a
// wrong path shows up as a failed expectation.
constexpr const char* kToGame =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 2\n";
constexpr const char* kLogo = "Canvas/GamePage/LevelCompleteAnim/Logo";
constexpr const char* kStrip = "LevelClearDialog/View/LevelStrip/";

// Parsing runs without exceptions: text that is not valid JSON comes back as a discarded value,
// which Find treats as a dump with no match.
Json Dump(const test::QuorvelProcess& run, const std::string& file) {
  return Json::parse(run.dir().ReadFile(file), nullptr, false);
}

// The first object with the path wins. The pointer leads into `dump`, so it must not outlive it;
// TextOf and WidthOf copy what they need before returning, which lets callers pass a temporary
// dump.
const Json* Find(const Json& dump, const std::string& path) {
  if (!dump.is_object()) return nullptr;
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

// An object without text gives "", a missing object "<missing>", so the two stay apart in a
// failure message.
std::string TextOf(const Json& dump, const std::string& path) {
  const Json* o = Find(dump, path);
  return o ? o->value("text", "") : "<missing>";
}

// -1 stands for a missing object and for one without a rect. It lies below any real width, so a
// missing object never counts as the wider of two.
float WidthOf(const Json& dump, const std::string& path) {
  const Json* o = Find(dump, path);
  return o && o->contains("rect") ? (*o)["rect"]["width"].get<float>() : -1;
}

// Sorting drops the wheel's order but keeps repeated letters, so the result can be compared with a
// level's sorted letters.
std::string SortedLetters(const std::vector<test::WheelBox>& boxes) {
  std::string letters;
  for (const auto& b : boxes) letters += b.letter;
  std::sort(letters.begin(), letters.end());
  return letters;
}

// The script that opens level `n` and swipes all its answers, as the first launch of a data
// folder holding `prefs` (a later launch may open the daily bonus over Play). The wheel's places
// come from a first launch of another folder: with the same seed it deals the same order.
std::string SolveScript(int n, const std::string& prefs = "") {
  test::QuorvelProcess probe;
  // The probe needs the same prefs as the real run, or Play could open another level with other
  // letters.
  if (!prefs.empty()) probe.dir().WriteFile("data/prefs.json", prefs);
  test::MarkLaterTutorialsSeen(probe);
  test::QuorvelResult open = probe.RunScript(std::string(kToGame) + "dump-tree open.json\n");
  // Only non-fatal checks fit here: gtest's ASSERT macros need a function returning void.
  EXPECT_EQ(open.exit_code, 0) << open.err;
  const std::vector<test::WheelBox> boxes = test::WheelBoxes(Dump(probe, "open.json"));
  // The script starts with the same steps the probe ran, so the wheel stands as it was measured
  // when the first swipe begins.
  std::string script = kToGame;
  for (const std::string& word : test::LevelAnswers(n)) {
    const std::string lines = test::SwipeLines(word, boxes);
    EXPECT_FALSE(lines.empty()) << word;
    script += lines + "wait 1\n";
  }
  return script;
}

TEST(LevelClearE2e, LevelOneEndsInTheLogoAndTheClearDialogWhoseNextEntersLevelTwo) {
  test::QuorvelProcess run;
  std::string script = SolveScript(1);
  // The order matters: the logo is dumped while it shows, early.json as soon as Next exists, and
  // clear.json two seconds later, when the strip has had time to move.
  script += std::string("wait-for ") + kLogo +
            " 10\n"
            "dump-tree logo.json\n"
            "wait-for " +
            test::kClearNextPath +
            " 30\n"
            "dump-tree early.json\n"
            "wait 2\n"
            "dump-tree clear.json\n"
            "tap-object " +
            test::kClearNextPath +
            "\n"
            "wait 2\n"
            "dump-tree next.json\n";
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult r = run.RunScript(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  EXPECT_EQ(TextOf(Dump(run, "logo.json"), std::string(kLogo) + "/Label"), "Level Complete!");
  const Json early = Dump(run, "early.json");
  EXPECT_FALSE(test::HasObject(early, kLogo)) << "the logo has gone before the dialog";
  EXPECT_EQ(TextOf(early, std::string(test::kClearNextPath) + "/Label"), "Level 2")
      << "from the moment it shows, Next names the level it opens";

  const Json clear = Dump(run, "clear.json");
  EXPECT_EQ(TextOf(clear, "LevelClearDialog/View/Title"), "Level 1 clear!");
  EXPECT_EQ(TextOf(clear, std::string(test::kClearNextPath) + "/Label"), "Level 2");
  // Circle3 holds the level to come, here 2, which leaves Circle2 for level 1 and nothing for
  // Circle1.
  EXPECT_EQ(TextOf(clear, std::string(kStrip) + "Circle3/Text"), "2");
  EXPECT_FALSE(test::HasObject(clear, std::string(kStrip) + "Circle1"))
      << "level 1 has none before it";
  EXPECT_GT(WidthOf(clear, std::string(kStrip) + "Circle3"),
            WidthOf(clear, std::string(kStrip) + "Circle2"))
      << "the next level is the large circle";
  EXPECT_FALSE(test::HasObject(clear, "LevelClearDialog/View/DictButton"));
  EXPECT_FALSE(test::HasObject(clear, "LevelClearDialog/View/VideoBlock"));

  const Json next = Dump(run, "next.json");
  EXPECT_FALSE(test::HasObject(next, "LevelClearDialog"));
  const Json level2 = test::LevelRecord(2);
  // Indexing a const value that is not an object would throw, so the record is checked first.
  ASSERT_TRUE(level2.is_object());
  std::string letters = level2["letters"];
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(SortedLetters(test::WheelBoxes(next)), letters) << "Next deals level 2";
}

TEST(LevelClearE2e, HomeOnTheClearDialogGoesHome) {
  test::QuorvelProcess run;
  std::string script = SolveScript(1);
  // Waiting for Next shows that the dialog is up before Home is tapped.
  script += std::string("wait-for ") + test::kClearNextPath +
            " 30\n"
            "tap-object LevelClearDialog/View/Buttons/Home\n"
            "wait 2\n"
            "dump-tree home.json\n"
            "dump-prefs prefs.json\n";
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult r = run.RunScript(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json home = Dump(run, "home.json");
  EXPECT_FALSE(test::HasObject(home, "LevelClearDialog"));
  EXPECT_TRUE(test::HasObject(home, "Canvas/HomePage/PlayButton"));
  EXPECT_FALSE(test::HasObject(home, test::kLetterBoxPath));
  // The level counts as passed though Next was never tapped; a missing key would read as -1 and
  // fail.
  EXPECT_EQ(Dump(run, "prefs.json")["int"].value("usr_max_passed_lvl", -1), 1);
}

TEST(LevelClearE2e, AStrugglingPlayerOnLevelTenIsOfferedLevelThirtyOneAndPlayGoesThere) {
  test::QuorvelProcess run;
  // With 9 levels passed, Play opens level 10, the level whose answers SolveScript swipes.
  const std::string prefs =
      R"({"int":{"usr_max_passed_lvl":9,"clear_progress_v1":0},"float":{},"string":{}})";
  run.dir().WriteFile("data/prefs.json", prefs);
  std::string script = SolveScript(10, prefs);
  // The second dump, half a second on, also catches a loading panel that comes up after the offer.
  script +=
      "wait-for SkipLevelDialog/View/Level 15\n"
      "dump-tree offer.json\n"
      "wait 0.5\n"
      "dump-tree settled.json\n"
      "tap-object SkipLevelDialog/View/Buttons/Play\n"
      "wait 3\n"
      "dump-tree after.json\n"
      "dump-prefs prefs.json\n";
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult r = run.RunScript(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json offer = Dump(run, "offer.json");
  EXPECT_EQ(TextOf(offer, "SkipLevelDialog/View/Level"), "level 31");
  EXPECT_FALSE(test::HasObject(offer, "LevelClearDialog"))
      << "the offer comes instead of the dialog";
  for (const char* shot : {"offer.json", "settled.json"}) {
    EXPECT_FALSE(test::HasObject(Dump(run, shot), "LoadingPanel")) << shot << ": nothing to load";
  }

  const Json stored = Dump(run, "prefs.json");
  // Play stores the level before the one offered: 30 for level 31, just as 9 led to level 10.
  EXPECT_EQ(stored["int"].value("usr_max_passed_lvl", -1), 30);
  EXPECT_EQ(stored["int"].value("next_show_skip_level", -1), 40);
  const Json after = Dump(run, "after.json");
  EXPECT_FALSE(test::HasObject(after, "SkipLevelDialog"));
  const Json level31 = test::LevelRecord(31);
  ASSERT_TRUE(level31.is_object());
  std::string letters = level31["letters"];
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(SortedLetters(test::WheelBoxes(after)), letters) << "the game page deals level 31";
}

}  // namespace
}  // namespace qv
