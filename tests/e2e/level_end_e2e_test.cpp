// The real binary plays levels one after another in one run, as a new player and as a returning
// one: how long each level end takes from the last word to the clear dialog's Next (game time,
// title card included), what Next says, where the title card's bar starts and how many stars the
// player holds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using test::Json;

constexpr const char* kCardBar = "UpgradeTransitionDialog/Bottom/Progress/Text";
constexpr float kFrame = 1.0f / 60;
// From the last word to a working Next, title card and its sounds included.
constexpr float kMostSecondsToNext = 6.0f;

Json Dump(const test::QuorvelProcess& run, const std::string& file) {
  return Json::parse(run.dir().ReadFile(file), nullptr, false);
}

std::string TextOf(const Json& dump, const std::string& path) {
  if (!dump.is_object()) return "<no dump>";
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return o.value("text", "");
  }
  return "<missing>";
}

struct LevelEnd {
  int level;
  const char* cardBar;  // the title card's bar as it opens; "" when no card shows
  int starsAfter;
};

// Plays `ends` in order in one run from a data folder holding `prefs` (a new player when empty).
// Each level's wheel comes from a run of the same script up to it: with the same seed the game
// deals the same letters in the same places.
class LevelRun {
 public:
  explicit LevelRun(std::string prefs) : prefs_(std::move(prefs)) {}

  std::string Script(const std::vector<LevelEnd>& ends) {
    std::string script =
        "wait 2\n"
        "tap-object Canvas/HomePage/PlayButton\n"
        "wait 2\n";
    for (const LevelEnd& end : ends) {
      const std::string n = std::to_string(end.level);
      test::QuorvelProcess probe;
      if (!prefs_.empty()) probe.dir().WriteFile("data/prefs.json", prefs_);
      test::MarkLaterTutorialsSeen(probe);
      const test::QuorvelResult open = probe.RunScript(script + "dump-tree wheel.json\n");
      EXPECT_EQ(open.exit_code, 0) << open.err;
      const std::vector<test::WheelBox> boxes = test::WheelBoxes(Dump(probe, "wheel.json"));
      const std::vector<std::string> words = test::LevelAnswers(end.level);
      for (size_t i = 0; i < words.size(); ++i) {
        const std::string lines = test::SwipeLines(words[i], boxes);
        EXPECT_FALSE(lines.empty()) << "level " << n << ": " << words[i];
        script += lines;
        if (i + 1 < words.size()) script += "wait 1\n";
      }
      script += "dump-tree last" + n + ".json\n";
      if (*end.cardBar)
        script += std::string("wait-for ") + kCardBar + " 30\ndump-tree card" + n + ".json\n";
      script += std::string("wait-for ") + test::kClearNextPath + " 30\n" + "dump-tree next" + n +
                ".json\n" + "dump-prefs prefs" + n + ".json\n" + "wait 1\ntap-object " +
                test::kClearNextPath + "\nwait 3\n";
    }
    return script;
  }

  void Check(const std::vector<LevelEnd>& ends) {
    test::QuorvelProcess run;
    if (!prefs_.empty()) run.dir().WriteFile("data/prefs.json", prefs_);
    test::MarkLaterTutorialsSeen(run);
    const test::QuorvelResult r = run.RunScript(Script(ends));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const LevelEnd& end : ends) {
      const std::string n = std::to_string(end.level);
      SCOPED_TRACE("level " + n);
      const Json last = Dump(run, "last" + n + ".json");
      const Json next = Dump(run, "next" + n + ".json");
      ASSERT_TRUE(last.is_object() && next.is_object());
      const float seconds =
          static_cast<float>(next["frame"].get<int>() - last["frame"].get<int>()) * kFrame;
      EXPECT_LE(seconds, kMostSecondsToNext) << "from the last word to Next";
      EXPECT_EQ(TextOf(next, std::string(test::kClearNextPath) + "/Label"),
                "Level " + std::to_string(end.level + 1))
          << "Next names the level it opens";
      if (*end.cardBar) {
        EXPECT_EQ(TextOf(Dump(run, "card" + n + ".json"), kCardBar), end.cardBar);
      }
      const Json prefs = Dump(run, "prefs" + n + ".json");
      EXPECT_EQ(prefs["int"].value("usr_star_amount", -1), end.starsAfter);
    }
  }

 private:
  std::string prefs_;
};

TEST(LevelEndE2e, ANewPlayersFirstFiveLevelsCountTheirStarsAndEndWithinSixSeconds) {
  // Three stars a level; the title card shows from level 3, its bar out of 18.
  LevelRun("").Check({
      {1, "", 3},
      {2, "", 6},
      {3, "6/18", 9},
      {4, "9/18", 12},
      {5, "12/18", 15},
  });
}

TEST(LevelEndE2e, AReturningPlayersCardCountsOnFromTheStarsOfTheirPastLevels) {
  LevelRun(R"({"int":{"usr_max_passed_lvl":4},"float":{},"string":{}})").Check({{5, "12/18", 15}});
}

}  // namespace
}  // namespace qv
