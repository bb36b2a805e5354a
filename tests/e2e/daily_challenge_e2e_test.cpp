// The real binary plays the daily challenge: home's Daily button opens today's crossword-grid
// puzzle, every answer swiped on the wheel fills its cells (crossing answers share theirs), the
// full grid ends in the win dialog and then the streak dialog, which pays the day's piggy-bank
// coins and counts down to the next puzzle. A half-played grid comes back after a relaunch; the
// same day offers no second puzzle; each next server day (the platform's serverTime.offset) offers
// the next level, over a week whose seventh day starts the streak again. On the unlock level home
// points at the button once.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using test::Json;

constexpr const char* kPage = "Canvas/CrossPage";
constexpr const char* kBoard = "Canvas/CrossPage/BoardArea/Viewport/Container/Board/";
constexpr const char* kBoxes = "Canvas/CrossPage/Wheel/CenterPoint/LetterBox";
constexpr const char* kReward = "CrossChallengeRewardDialog/View/";
constexpr const char* kToChallenge =
    "wait 3\n"
    "tap-object Canvas/HomePage/CrossChallengeButton\n"
    "wait 3\n";

struct Answer {
  std::string word;
  int x, y;
  bool across;
};

struct Level {
  int numX = 0, numY = 0;
  std::vector<Answer> answers;
};

Level PackagedLevel(int index) {
  static const Json table = test::DecodePackaged("dailyChallengeLevels");
  Level level;
  if (!table.is_array() || index >= static_cast<int>(table.size())) return level;
  const Json& node = table[static_cast<size_t>(index)];
  level.numX = node["numX"].get<int>();
  level.numY = node["numY"].get<int>();
  for (const Json& a : node["answers"]) {
    level.answers.push_back({a["word"].get<std::string>(), a["posX"].get<int>(),
                             a["posY"].get<int>(), a["dir"].get<std::string>() == "H"});
  }
  return level;
}

// The grid's letters as cells show them, by "column_row".
std::map<std::string, std::string> Cells(const Json& dump) {
  std::map<std::string, std::string> cells;
  const std::string prefix = std::string(kBoard) + "Cell";
  for (const Json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(prefix, 0) != 0) continue;
    const size_t slash = path.find('/', prefix.size());
    if (slash == std::string::npos || path.substr(slash) != "/Frame/Letter") continue;
    cells[path.substr(prefix.size(), slash - prefix.size())] = o.value("text", "");
  }
  return cells;
}

std::string CellKey(const Answer& a, int i) {
  return std::to_string(a.x + (a.across ? i : 0)) + "_" + std::to_string(a.y + (a.across ? 0 : i));
}

// The letters of an answer as its cells show them ('.' for a hidden one).
std::string Shown(const std::map<std::string, std::string>& cells, const Answer& a) {
  std::string out;
  for (int i = 0; i < static_cast<int>(a.word.size()); ++i) {
    auto it = cells.find(CellKey(a, i));
    out += it == cells.end() || it->second.empty() ? '.' : it->second[0];
  }
  return out;
}

std::string Text(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return o.value("text", "");
  }
  return "<missing>";
}

std::vector<test::WheelBox> Boxes(const Json& dump) {
  std::vector<test::WheelBox> out;
  for (const Json& o : dump["objects"]) {
    if (o["path"] != kBoxes || !o.contains("rect")) continue;
    const Json& r = o["rect"];
    out.push_back({o.value("text", ""), r["x"].get<float>() + r["width"].get<float>() / 2,
                   r["y"].get<float>() + r["height"].get<float>() / 2});
  }
  return out;
}

class DailyChallengeE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // Local noon of today on the server's clock, so the test never straddles a midnight.
    const std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    local.tm_hour = 12;
    local.tm_min = local.tm_sec = 0;
    noonOffset_ = static_cast<long>(std::mktime(&local) - now);
    SetDay(0);
    run_.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":12}})");
    // A player this far has met the hint tutorial; its bubble would take the game page's taps.
    test::MarkLaterTutorialsSeen(run_);
  }

  void SetDay(int day) {
    run_.dir().WriteFile("platform.json", R"({"serverTime":{"answer":true,"delay":0,"offset":)" +
                                              std::to_string(noonOffset_ + day * 86400L) + "}}");
  }

  test::QuorvelResult Run(const std::string& script, const std::string& dataDir) {
    run_.dir().WriteFile("script.txt", script);
    return run_.RunRaw({"--headless", "--data-dir", dataDir, "--platform",
                        run_.dir().Join("platform.json"), "--seed", "1", "--script", "script.txt"});
  }

  // The wheel the challenge shows on entry: the same entry on a copy of the data folder, seen by
  // a dump (the wheel's order is new at each visit, but a run with the same seed and data repeats
  // it).
  std::vector<test::WheelBox> Probe() {
    const std::filesystem::path probe = run_.dir().Join("probe");
    std::filesystem::remove_all(probe);
    std::filesystem::copy(run_.DataDir(), probe, std::filesystem::copy_options::recursive);
    test::QuorvelResult r =
        Run(std::string(kToChallenge) + "dump-tree probe.json\n", probe.string());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Boxes(Dump("probe.json"));
  }

  Json Dump(const std::string& file) const {
    return Json::parse(run_.dir().ReadFile(file), nullptr, false);
  }

  // Enters the challenge and swipes `words`; dumps after each word.
  test::QuorvelResult Play(const std::vector<std::string>& words, const std::string& tail) {
    const std::vector<test::WheelBox> boxes = Probe();
    EXPECT_FALSE(boxes.empty()) << "no wheel in the challenge";
    std::string script = kToChallenge;
    script += "dump-tree enter.json\n";
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string lines = test::SwipeLines(words[i], boxes);
      EXPECT_FALSE(lines.empty()) << words[i] << " is not on the wheel";
      script += lines + "wait 1.5\ndump-tree word" + std::to_string(i) + ".json\n";
    }
    return Run(script + tail, run_.DataDir());
  }

  static std::vector<std::string> Words(const Level& level) {
    std::vector<std::string> out;
    for (const Answer& a : level.answers) out.push_back(a.word);
    return out;
  }

  // Plays a whole level to the streak dialog and returns the final dump and prefs.
  void Win(const Level& level, size_t from, Json* reward, Json* prefs) {
    const std::vector<std::string> all = Words(level);
    const std::vector<std::string> rest(all.begin() + static_cast<long>(from), all.end());
    const std::string tail =
        "wait-for CrossChallengeWinDialog/View/LevelClear 5\n"
        "screenshot win.png\n"
        "dump-tree win.json\n"
        "wait-for CrossChallengeRewardDialog/View/Buttons/Continue 10\n"
        "wait 5\n"
        "screenshot reward.png\n"
        "dump-tree reward.json\n"
        "dump-prefs prefs.json\n"
        "tap-object CrossChallengeRewardDialog/View/Buttons/Continue\n"
        "wait 3\n"
        "dump-tree after.json\n";
    test::QuorvelResult r = Play(rest, tail);
    lastErr_ = r.err;
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (size_t i = 0; i < rest.size(); ++i) {
      const Json dump = Dump("word" + std::to_string(i) + ".json");
      if (i + 1 == rest.size()) break;  // the last word may already have cleared the page
      const auto cells = Cells(dump);
      const Answer& a = level.answers[from + i];
      EXPECT_EQ(Shown(cells, a), a.word) << "swiped " << a.word;
    }
    EXPECT_TRUE(test::HasObject(Dump("win.json"), "CrossChallengeWinDialog/View/LevelClear"));
    *reward = Dump("reward.json");
    *prefs = Dump("prefs.json");
    EXPECT_EQ(Dump("after.json")["scene"], "Main_New") << "Continue before midnight goes home";
  }

  static int PrefInt(const Json& prefs, const std::string& key) {
    if (!prefs.is_object() || !prefs["int"].contains(key)) return -1;
    return prefs["int"][key].get<int>();
  }

  test::QuorvelProcess run_;
  long noonOffset_ = 0;
  std::string lastErr_;
};

TEST_F(DailyChallengeE2E, AWeekOfPuzzlesPaysTheStreakAndStartsItAgainOnTheSeventhDay) {
  const Level first = PackagedLevel(0);
  ASSERT_GE(first.answers.size(), 3u);

  // Half a puzzle, then home: the grid comes back as it was left.
  {
    const std::vector<test::WheelBox> boxes = Probe();
    std::string script = std::string(kToChallenge) + "screenshot scene.png\ndump-tree enter.json\n";
    script += test::SwipeLines(first.answers[0].word, boxes) + "wait 1.5\n";
    script += "dump-tree half.json\nkey escape\nwait 2\ndump-tree home.json\n";
    test::QuorvelResult r = Run(script, run_.DataDir());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Json enter = Dump("enter.json");
    ASSERT_EQ(enter["scene"], "CrossChallenge");
    std::set<std::string> expected;
    for (const Answer& a : first.answers) {
      for (int i = 0; i < static_cast<int>(a.word.size()); ++i) expected.insert(CellKey(a, i));
    }
    std::set<std::string> cells;
    for (const auto& [key, text] : Cells(enter)) {
      cells.insert(key);
      EXPECT_EQ(text, "") << "cell " << key << " shows before any answer";
    }
    EXPECT_EQ(cells, expected) << "one cell per grid square an answer passes";
    EXPECT_EQ(Text(enter, std::string(kPage) + "/Hud/TopBar/LevelText"), "Daily Challenge");
    EXPECT_EQ(Shown(Cells(Dump("half.json")), first.answers[0]), first.answers[0].word);
    EXPECT_EQ(Dump("home.json")["scene"], "Main_New");
  }
  {
    test::QuorvelResult r =
        Run(std::string(kToChallenge) + "dump-tree back.json\n", run_.DataDir());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto cells = Cells(Dump("back.json"));
    EXPECT_EQ(Shown(cells, first.answers[0]), first.answers[0].word) << "restored after relaunch";
    // A crossing answer shows the shared letter already.
    for (size_t k = 1; k < first.answers.size(); ++k) {
      const std::string shown = Shown(cells, first.answers[k]);
      EXPECT_NE(shown, first.answers[k].word);
    }
  }

  // A week of server days, each solved by swiping: days 1..6 pay the streak's piggy coins, the
  // seventh starts the streak again; the day's relaunch offers no second puzzle.
  constexpr int kPig[] = {10, 15, 20, 25, 30, 35};
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE("server day " + std::to_string(day + 1));
    SetDay(day);
    // The pig is broken each day: a week's coins overfill it, and a full pig takes no more.
    Json stored = Json::parse(run_.dir().ReadFile("data/prefs.json"), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    stored["int"]["bank_coins"] = 0;
    run_.dir().WriteFile("data/prefs.json", stored.dump());
    const Level level = day == 0 ? first : PackagedLevel(day);
    ASSERT_FALSE(level.answers.empty());
    Json reward, prefs;
    Win(level, day == 0 ? 1 : 0, &reward, &prefs);
    if (day > 0) {
      std::set<std::string> keys;
      for (const auto& [key, text] : Cells(Dump("enter.json"))) keys.insert(key);
      std::set<std::string> expected;
      for (const Answer& a : level.answers) {
        for (int i = 0; i < static_cast<int>(a.word.size()); ++i) expected.insert(CellKey(a, i));
      }
      EXPECT_EQ(keys, expected) << "the day's grid is the table's next level";
    }
    const int streak = day % 6 + 1;
    EXPECT_EQ(PrefInt(prefs, "daily_challenge_progress_record"), day + 1);
    EXPECT_EQ(PrefInt(prefs, "cross_challenge_continuous_win"), streak);
    const int paid = kPig[streak - 1];
    EXPECT_EQ(PrefInt(prefs, "bank_coins"), paid) << "streak day " << streak;
    const std::string slot = std::string(kReward) + "Slots/Day" + std::to_string(streak);
    EXPECT_EQ(Text(reward, slot + "/Coins"), std::to_string(paid));
    EXPECT_TRUE(test::HasObject(reward, slot + "/Tick"));
    if (streak < 6) {
      EXPECT_FALSE(test::HasObject(
          reward, std::string(kReward) + "Slots/Day" + std::to_string(streak + 1) + "/Tick"));
    }
    ASSERT_TRUE(prefs["string"].contains("last_cross_challenge_time"));
    const std::string countdown = Text(reward, std::string(kReward) + "Time");
    EXPECT_EQ(countdown.rfind("Next puzzle in ", 0), 0u) << countdown;
    EXPECT_EQ(countdown.size(), std::string("Next puzzle in 11:59:59").size());

    // The same day: no second puzzle on home (checked as the streak starts and starts again).
    if (day == 0 || day == 6) {
      test::QuorvelResult r = Run("wait 3\ndump-tree same.json\n", run_.DataDir());
      ASSERT_EQ(r.exit_code, 0) << r.err;
      const Json same = Dump("same.json");
      EXPECT_EQ(same["scene"], "Main_New");
      EXPECT_FALSE(test::HasObject(same, "Canvas/HomePage/CrossChallengeButton"));
    }
  }
}

// Soon after the unlock the game page carries the challenge's entry too; it opens today's puzzle.
TEST_F(DailyChallengeE2E, TheGamePagesEntryOpensTodaysPuzzle) {
  test::QuorvelResult r =
      Run("wait 3\ntap-object Canvas/HomePage/PlayButton\nwait 3\n"
          "tap-object Canvas/GamePage/Hud/TopBar/ChallengeEntry\nwait 3\ndump-tree entry.json\n",
          run_.DataDir());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json entry = Dump("entry.json");
  EXPECT_EQ(entry["scene"], "CrossChallenge");
  EXPECT_EQ(Cells(entry).size(), [] {
    std::set<std::string> keys;
    for (const Answer& a : PackagedLevel(0).answers) {
      for (int i = 0; i < static_cast<int>(a.word.size()); ++i) keys.insert(CellKey(a, i));
    }
    return keys.size();
  }());
}

// A launch from the daily challenge's notification opens today's puzzle; once it is done, home.
TEST_F(DailyChallengeE2E, TheNotificationOpensTodaysPuzzleWhileItIsStillToBePlayed) {
  run_.dir().WriteFile("platform.json",
                       R"({"notification":{"fromDailyChallenge":true},"serverTime":{"answer":true,)"
                       R"("delay":0,"offset":)" +
                           std::to_string(noonOffset_) + "}}");
  test::QuorvelResult r = Run("wait 4\ndump-tree launch.json\n", run_.DataDir());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Dump("launch.json")["scene"], "CrossChallenge");

  const std::time_t now = std::time(nullptr) + noonOffset_;
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
  run_.dir().WriteFile("data/prefs.json",
                       std::string(R"({"int":{"usr_max_passed_lvl":12},"string":{)"
                                   R"("last_cross_challenge_time":")") +
                           stamp + R"("}})");
  r = Run("wait 4\ndump-tree done.json\n", run_.DataDir());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Dump("done.json")["scene"], "Main_New");
}

// A returning player in the middle of a streak, with a damaged board file: today's level comes
// up fresh (the count picks it), and winning continues the streak.
TEST_F(DailyChallengeE2E, AReturningPlayerContinuesTheStreakOverADamagedBoardFile) {
  const std::time_t yesterday = std::time(nullptr) + noonOffset_ - 86400;
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", std::localtime(&yesterday));
  run_.dir().WriteFile(
      "data/prefs.json",
      std::string(R"({"int":{"usr_max_passed_lvl":10,"daily_challenge_progress_record":9,)"
                  R"("cross_challenge_continuous_win":6,"bank_coins":40},)"
                  R"("string":{"last_cross_challenge_time":")") +
          stamp + R"("}})");
  run_.dir().WriteFile("data/dcprogress.dat", "\x01garbage not a record");
  const Level today = PackagedLevel(9);
  Json reward, prefs;
  Win(today, 0, &reward, &prefs);
  EXPECT_EQ(PrefInt(prefs, "daily_challenge_progress_record"), 10);
  EXPECT_EQ(PrefInt(prefs, "cross_challenge_continuous_win"), 1) << "day 6 is followed by day 1";
  EXPECT_EQ(PrefInt(prefs, "bank_coins"), 50);
  EXPECT_NE(lastErr_.find("\"dcprogress.dat\" unreadable, today's board starts afresh"),
            std::string::npos)
      << lastErr_;
}

// On the level the challenge unlocks at, home points at the Daily button once: the bubble over
// the lifted button, whose tap passes it and opens today's puzzle; it never comes back.
TEST_F(DailyChallengeE2E, OnTheUnlockLevelHomePointsAtTheDailyButtonOnce) {
  run_.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":9}})");
  test::MarkLaterTutorialsSeen(run_);
  Json seen = Json::parse(run_.dir().ReadFile("data/prefs.json"), nullptr, false);
  ASSERT_TRUE(seen["int"].contains("dailyChallengEntryGuide")) << "other runs never meet it";
  seen["int"].erase("dailyChallengEntryGuide");
  run_.dir().WriteFile("data/prefs.json", seen.dump());

  test::QuorvelResult r =
      Run("wait-for GuideTutorialDialog/Tip 6\n"
          "dump-tree guide.json\n"
          "tap-object Canvas/HomePage/CrossChallengeButton\n"
          "wait 3\n"
          "dump-tree entered.json\n"
          "dump-prefs prefs.json\n",
          run_.DataDir());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json guide = Dump("guide.json");
  EXPECT_EQ(guide["scene"], "Main_New");
  bool tip = false;
  for (const Json& o : guide["objects"]) {
    const std::string path = o["path"];
    if (path.rfind("GuideTutorialDialog/", 0) == 0 &&
        o.value("text", "").find("Play a new puzzle each day") != std::string::npos) {
      tip = true;
    }
  }
  EXPECT_TRUE(tip) << "the bubble's tip";
  EXPECT_EQ(Dump("entered.json")["scene"], "CrossChallenge") << "the tap reaches the button";
  const Json prefs = Dump("prefs.json");
  EXPECT_EQ(PrefInt(prefs, "dailyChallengEntryGuide"), 1);
  const Json record = Json::parse(
      prefs["string"].value("guide_dailyChallengEntryGuide", std::string()), nullptr, false);
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record.value("StepId", -1), 3) << "passed to the group's end";

  r = Run("wait 5\ndump-tree again.json\n", run_.DataDir());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json again = Dump("again.json");
  EXPECT_TRUE(test::HasObject(again, "Canvas/HomePage/CrossChallengeButton"));
  EXPECT_FALSE(test::HasObject(again, "GuideTutorialDialog")) << "shown once";
}

}  // namespace
}  // namespace qv
