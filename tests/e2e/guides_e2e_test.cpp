// The real binary, played as a new player would: the first level's tutorial hands over to the
// hint button's, which lifts the hint button on level 2 and goes once the button is tapped (which
// reveals a letter); level 2's clear dialog leads to the back story (typed sentences, a tap to
// speed up and one to go on); levels 3 and 4 follow, the word clue's tutorial among them. How to
// play opens from the game page's HUD and from the settings with its two pages. A returning
// player who passed these levels before meets none of the tutorials again.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/daily_bonus_seen.h"
#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kStart =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 2.5\n";
constexpr const char* kTutorial = "GuideTutorialDialog";
constexpr const char* kTip = "GuideTutorialDialog/Tip";
constexpr const char* kHint = "Canvas/GamePage/Hud/BoosterButtons/HintButton";
constexpr const char* kBubble = "SimpleGuideDialog/View/Bubble/Text";

Json DumpOf(const test::QuorvelProcess& run, const std::string& name) {
  return Json::parse(run.dir().ReadFile(name), nullptr, false);
}

// The dumped entry of a path, or null.
Json Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") == path) return o;
  }
  return nullptr;
}

std::string TextOf(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return o.value("text", "");
  }
  return "<missing>";
}

// Texts of the objects under `prefix` (the tip's texts, whatever their depth).
std::string TextsUnder(const Json& dump, const std::string& prefix) {
  std::string all;
  for (const Json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(prefix, 0) == 0) all += o.value("text", "") + "|";
  }
  return all;
}

int ShownLetters(const Json& dump) {
  int n = 0;
  for (const std::string& row : test::BoardRows(dump)) n += static_cast<int>(row.size());
  return n;
}

std::string AskedWord(const std::string& text) {
  const size_t open = text.find('>');
  const size_t close = text.find("</color>");
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return text.substr(open + 1, close - open - 1);
}

// The state after `script` on a copy of the starting data (the same seed deals the same wheel).
Json Probe(const std::string& prefs, const std::string& script) {
  test::QuorvelProcess probe;
  if (!prefs.empty()) probe.dir().WriteFile("data/prefs.json", prefs);
  const test::QuorvelResult r = probe.RunScript(script + "dump-tree probe.json\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return DumpOf(probe, "probe.json");
}

// Swipes every answer of the level (the tutorial's word first) and goes on with Next.
std::string PlayLevel(int level, const Json& wheel, const std::string& first = "") {
  std::vector<std::string> words = test::LevelAnswers(level);
  if (!first.empty()) {
    std::stable_partition(words.begin(), words.end(),
                          [&](const std::string& w) { return w == first; });
  }
  const std::vector<test::WheelBox> boxes = test::WheelBoxes(wheel);
  std::string script;
  for (const std::string& word : words) {
    const std::string lines = test::SwipeLines(word, boxes);
    EXPECT_FALSE(lines.empty()) << "level " << level << ": " << word;
    script += lines + "wait 1\n";
  }
  return script + "wait-for " + test::kClearNextPath + " 30\nwait 1\n";
}

TEST(GuidesE2e, ANewPlayerMeetsTheHintTutorialTheBackStoryAndPlaysOnToLevelFive) {
  std::string script = kStart;
  // Level 1: the first tutorial asks for one word.
  const Json one = Probe("", script);
  const std::string asked = AskedWord(TextOf(one, kBubble));
  ASSERT_FALSE(asked.empty()) << "the first-level tutorial asks for a word";
  script += PlayLevel(1, one, asked) + "tap-object " + test::kClearNextPath + "\nwait 3\n";

  // Level 2: the hint button stands lifted under the hint tutorial's bubble.
  const Json two = Probe("", script);
  ASSERT_TRUE(test::HasObject(two, kTutorial)) << "the hint tutorial follows the first level";
  EXPECT_NE(TextsUnder(two, kTip).find("Use hint to get an"), std::string::npos)
      << TextsUnder(two, kTip);
  const Json lifted = Find(two, kHint);
  ASSERT_TRUE(lifted.is_object()) << "the hint button shows";
  EXPECT_EQ(lifted.value("sorting", Json()).value("layer", ""), "UIGuide")
      << "the hint button is drawn above the tutorial's mask";
  const int before = ShownLetters(two);
  script += std::string("tap-object ") + kHint + "\nwait 2\ndump-tree hinted.json\n";
  const Json hinted = Probe("", script);
  EXPECT_FALSE(test::HasObject(hinted, kTutorial)) << "the tap on the hint button ends it";
  EXPECT_EQ(ShownLetters(hinted), before + 1) << "the hint revealed one letter";
  script += PlayLevel(2, hinted) + "tap-object " + test::kClearNextPath + "\nwait 2\n";

  // The back story: the prelude types, a tap speeds it up, a tap after it opens the dialog.
  const Json prelude = Probe("", script);
  ASSERT_TRUE(test::HasObject(prelude, "BackStoryPrelude")) << "level 2's clear leads to the story";
  script += "tap-object BackStoryPrelude/ContinueButton\nwait 1.5\n";
  const Json spoken = Probe("", script);
  EXPECT_EQ(TextOf(spoken, "BackStoryPrelude/SayBubble/Text"),
            "Great! You have learned how to play. Now I need your help.")
      << "five times faster, the sentence is complete";
  script += "tap-object BackStoryPrelude/ContinueButton\nwait 1\n";
  const Json story = Probe("", script);
  EXPECT_FALSE(test::HasObject(story, "BackStoryPrelude"));
  ASSERT_TRUE(test::HasObject(story, "BackStoryDialog"));
  script += "wait 6\ntap-object BackStoryDialog/ContinueButton\nwait 2\n";

  // Levels 3 and 4; a tutorial bubble on the way (the word clue) is passed with its button.
  for (int level = 3; level <= 4; ++level) {
    Json wheel = Probe("", script);
    EXPECT_FALSE(test::HasObject(wheel, "BackStoryDialog"));
    if (test::HasObject(wheel, kTutorial)) {
      script += "tap-object GuideTutorialDialog/Tip/Continue\nwait 2\n";
      wheel = Probe("", script);
      EXPECT_FALSE(test::HasObject(wheel, kTutorial));
    }
    script += PlayLevel(level, wheel) + "tap-object " + test::kClearNextPath + "\nwait 3\n";
  }
  test::QuorvelProcess run;
  const test::QuorvelResult r =
      run.RunScript(script + "dump-tree five.json\ndump-prefs prefs.json\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(TextOf(DumpOf(run, "five.json"), "Canvas/GamePage/Hud/TopBar/LevelText"), "Level 5");
  const Json prefs = DumpOf(run, "prefs.json");
  EXPECT_EQ(prefs["int"].value("showBackStory", -1), 0) << "the story is told once";
  EXPECT_NE(prefs["string"].value("guide_hintGuide", "").find("\"StepId\":2"), std::string::npos);

  // The same player later: none of it comes back on level 5.
  const test::QuorvelResult later =
      run.RunScript(std::string(kStart) + "wait 1\ndump-tree again.json\n");
  ASSERT_EQ(later.exit_code, 0) << later.err;
  const Json again = DumpOf(run, "again.json");
  EXPECT_FALSE(test::HasObject(again, kTutorial));
  EXPECT_FALSE(test::HasObject(again, "SimpleGuideDialog"));
  EXPECT_FALSE(test::HasObject(again, "BackStoryPrelude"));
}

// Level 25 brings the rating request while the word clue is still due: the clue steps back, and
// the request closes with a tap and the level plays as usual.
TEST(GuidesE2e, AReturningPlayerWhoseClueIsDueClosesTheRatingRequestAndPlaysLevel25) {
  const std::string prefs = R"({"int":{"usr_max_passed_lvl":24},"string":{)"
                            R"("guide_first_level":"{\"GroupKey\":\"first_level\",\"StepId\":4}",)"
                            R"("guide_hintGuide":"{\"GroupKey\":\"hintGuide\",\"StepId\":2}"}})";
  std::string script = "wait 2\n";
  // An offer may greet the returning player on home first.
  if (test::HasObject(Probe(prefs, script), "IAPGuideDialogNew")) {
    script += "tap-object IAPGuideDialogNew/View/CloseButton\nwait 1\n";
  }
  script += "tap-object Canvas/HomePage/PlayButton\nwait 3\n";
  const Json asked = Probe(prefs, script);
  ASSERT_TRUE(test::HasObject(asked, "RateUsDialog")) << "level 25 asks for a rating";
  EXPECT_FALSE(test::HasObject(asked, kTutorial)) << "the clue does not cover the request";
  script += "tap-object RateUsDialog/View/CloseButton\nwait 2\n";
  const Json wheel = Probe(prefs, script);
  EXPECT_FALSE(test::HasObject(wheel, "RateUsDialog")) << "the tap closed the request";
  test::QuorvelProcess run;
  run.dir().WriteFile("data/prefs.json", prefs);
  const test::QuorvelResult r = run.RunScript(script + PlayLevel(25, wheel));
  EXPECT_EQ(r.exit_code, 0) << "level 25 is won by swiping its answers: " << r.err;
}

TEST(GuidesE2e, HowToPlayOpensFromTheHudAndTheSettingsAndTurnsBetweenItsTwoPages) {
  struct Case {
    const char* name;
    const char* prefs;  // a new player, or one past the first levels
    const char* open;
  };
  const Case cases[] = {
      {"settings, new player", "",
       "wait 2\ntap-object Canvas/HomePage/SettingButton\nwait 1\n"
       "tap-object SettingDialog/View/Links/HowPlayButton\n"},
      {"HUD, returning player",
       R"({"int":{"usr_max_passed_lvl":6,"showBackStory":0,"bigHintGuide":1,"onlineRewardGuide":1},)"
       R"("string":{"guide_hintGuide":"{\"GroupKey\":\"hintGuide\",\"StepId\":2}",)"
       R"("guide_explain_guide":"{\"GroupKey\":\"explain_guide\",\"StepId\":3}"}})",
       "wait 2\ntap-object Canvas/HomePage/PlayButton\nwait 2.5\n"
       "tap-object Canvas/GamePage/Hud/TopBar/HowPlayButton\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::QuorvelProcess run;
    if (*c.prefs) {
      run.dir().WriteFile("data/prefs.json", c.prefs);
      test::MarkDailyBonusSeen(run);
    }
    const test::QuorvelResult r = run.RunScript(
        std::string(c.open) +
        "wait 1\ndump-tree page0.json\n"
        "tap-object HowPlayDialog/View/LeftButton\n"  // hidden on the first page: fails the line
    );
    EXPECT_NE(r.exit_code, 0) << "no way back from the first page";
    const Json page0 = DumpOf(run, "page0.json");
    ASSERT_TRUE(test::HasObject(page0, "HowPlayDialog/View/Pages/Content/Page0"));
    EXPECT_TRUE(test::HasObject(page0, "HowPlayDialog/View/RightButton"));
    EXPECT_TRUE(test::HasObject(page0, "HowPlayDialog/View/Finger")) << "page one's finger swipes";

    const test::QuorvelResult turned = run.RunScript(
        std::string(c.open) +
        "wait 1\ntap-object HowPlayDialog/View/RightButton\n"
        "tap-object HowPlayDialog/View/Dots\n"  // a second tap lands on nothing that turns
        "wait 1\ndump-tree page1.json\n"
        "wait 14.5\ndump-tree looped.json\n"
        "tap-object HowPlayDialog/View/LeftButton\nwait 1\ndump-tree back.json\n"
        "tap-object HowPlayDialog/View/CloseButton\nwait 1\ndump-tree closed.json\n");
    ASSERT_EQ(turned.exit_code, 0) << turned.err;
    const Json page1 = DumpOf(run, "page1.json");
    EXPECT_TRUE(test::HasObject(page1, "HowPlayDialog/View/LeftButton"));
    EXPECT_FALSE(test::HasObject(page1, "HowPlayDialog/View/RightButton")) << "one page only";
    EXPECT_TRUE(test::HasObject(DumpOf(run, "looped.json"), "HowPlayDialog/View/Finger"))
        << "page two's demonstration loops";
    const Json back = DumpOf(run, "back.json");
    EXPECT_TRUE(test::HasObject(back, "HowPlayDialog/View/RightButton"));
    EXPECT_FALSE(test::HasObject(DumpOf(run, "closed.json"), "HowPlayDialog"));
  }
}

}  // namespace
}  // namespace qv
