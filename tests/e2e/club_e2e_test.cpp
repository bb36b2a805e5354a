// The word club played on the real binary: a returning player at level 400 or 500 opens the club
// from home, enters whac-a-mole or nail it (a ticket), wins rounds by tapping the word the dump
// shows to be the right one, loses hearts to wrong taps and a time-out, buys one continue, gives
// up at the second game over and gets the result; tickets, coins and the best score are still
// there after a restart. The game's deals are random, so the script is written as the game plays:
// each dump is read before the next tap is chosen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/live_run.h"
#include "e2e/quorvel_process.h"
#include "support/temp_folder.h"

extern char** environ;

namespace qv {
namespace {

using Json = nlohmann::json;

using test::LiveRun;

std::string TextAt(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return o.value("text", "");
  }
  return "<missing>";
}

bool Has(const Json& dump, const std::string& path) { return TextAt(dump, path) != "<missing>"; }

int PrefInt(const Json& prefs, const std::string& key) {
  if (!prefs.is_object() || !prefs["int"].contains(key)) return -1;
  return prefs["int"][key].get<int>();
}

struct Game {
  const char* name;
  const char* item;      // club list item
  const char* scene;     // Canvas/<scene>
  const char* itemPath;  // board item, %d = index
  int items;
  const char* pool;  // packaged sets
  const char* bestKey;
  int level;
  bool hitWrongWord;  // whac-a-mole hits the odd word (the set's wrong word)
};

// Word of the board item i, or empty when that item is not shown.
std::vector<std::string> BoardWords(const Json& dump, const Game& g) {
  std::vector<std::string> words;
  for (int i = 0; i < g.items; ++i) {
    char path[160];
    std::snprintf(path, sizeof path, g.itemPath, i);
    const std::string w = TextAt(dump, std::string(path) + "/Word");
    words.push_back(w == "<missing>" ? "" : w);
  }
  return words;
}

// Index of the item to tap to win (right) or to lose (!right), found through the packaged set
// whose words are on the board.
int Pick(const std::vector<std::string>& words, const Json& pool, const Game& g, bool right) {
  std::multiset<std::string> shown;
  for (const auto& w : words) {
    if (!w.empty()) shown.insert(w);
  }
  for (const char* list : {"easy_levels", "levels"}) {
    if (!pool.contains(list)) continue;
    for (const Json& set : pool[list]) {
      std::multiset<std::string> all;
      for (const Json& w : set["answers"]) all.insert(w.get<std::string>());
      for (const Json& w : set["wrong"]) all.insert(w.get<std::string>());
      if (all != shown) continue;
      std::set<std::string> target;
      const Json& winning = g.hitWrongWord ? set["wrong"] : set["answers"];
      for (const Json& w : winning) target.insert(w.get<std::string>());
      for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty()) continue;
        if (target.count(words[i]) == static_cast<size_t>(right)) return static_cast<int>(i);
      }
    }
  }
  return -1;
}

class ClubE2e : public ::testing::TestWithParam<Game> {};

TEST_P(ClubE2e, FromHomeToTheResultAndBackAfterARestart) {
  const Game g = GetParam();
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/Misc/" + g.pool + ".json");
  const Json pool = Json::parse(in, nullptr, false);
  ASSERT_TRUE(pool.is_object());

  test::QuorvelProcess files;
  const std::string data = files.DataDir();
  files.dir().WriteFile(
      "data/prefs.json",
      R"({"int":{"usr_max_passed_lvl":)" + std::to_string(g.level - 1) +
          R"(,"clear_progress_v1":0,"usr_credit_amount":1000},"float":{},"string":{}})");
  const std::string scene = std::string("Canvas/") + g.scene;
  auto item = [&](int i) {
    char path[160];
    std::snprintf(path, sizeof path, g.itemPath, i);
    return std::string(path);
  };
  {
    LiveRun run(files.dir(), data);
    run.Send("wait 2");
    run.Send("tap-object Canvas/HomePage/MainEntry/ClubButton");
    run.Send("wait 1");
    run.Send(std::string("screenshot club_") + g.name + ".png");
    Json club = run.Tree("club.json");
    ASSERT_EQ(TextAt(club, "WordClubDialog/View/Tickets/Count"), "5");
    ASSERT_EQ(TextAt(club, std::string("WordClubDialog/View/List/") + g.item + "/Name"),
              std::string(g.name == std::string("mole") ? "Mole" : "Nail") + " Mode");
    run.Send(std::string("tap-object WordClubDialog/View/List/") + g.item + "/PlayButton");
    run.Send("wait 3");

    // Three right taps in a row, read from the board each time.
    int score = 0;
    for (int round = 0; round < 3; ++round) {
      Json board = run.Tree("round" + std::to_string(round) + ".json");
      ASSERT_EQ(board["scene"], g.scene) << files.dir().ReadFile("stderr.txt");
      const int at = Pick(BoardWords(board, g), pool, g, true);
      ASSERT_GE(at, 0) << "the board shows a packaged set";
      if (round == 1) run.Send(std::string("screenshot game_") + g.name + ".png");
      run.Send("tap-object " + item(at));
      run.Send("wait 2.5");
      score += 10;
      Json after = run.Tree("scored" + std::to_string(round) + ".json");
      EXPECT_EQ(TextAt(after, scene + "/Hud/Score"), std::to_string(score));
    }
    // Two wrong taps and a time-out: three hearts gone, the continue dialog.
    for (int miss = 0; miss < 2; ++miss) {
      Json board = run.Tree("miss" + std::to_string(miss) + ".json");
      const int at = Pick(BoardWords(board, g), pool, g, false);
      ASSERT_GE(at, 0);
      run.Send("tap-object " + item(at));
      run.Send("wait 2.5");
    }
    run.Send("wait 9");
    run.Send(std::string("screenshot continue_") + g.name + ".png");
    Json over = run.Tree("over.json");
    ASSERT_TRUE(Has(over, "ModeContinueDialog/View/Buttons/Continue"))
        << files.dir().ReadFile("stderr.txt");
    EXPECT_EQ(TextAt(over, "ModeContinueDialog/View/Price"), "50");
    EXPECT_EQ(TextAt(over, "ModeContinueDialog/View/Score"), "30");  // 3 right rounds: 3 stars
    run.Send("wait 0.6");
    run.Send("tap-object ModeContinueDialog/View/Buttons/Continue");
    run.Send("wait 1.5");
    Json back = run.Tree("continued.json");
    EXPECT_FALSE(Has(back, "ModeContinueDialog"));
    EXPECT_EQ(TextAt(back, scene + "/Hud/Score"), "30") << "a continue keeps the score";

    // Three wrong taps in the untimed first round and after: the second game over.
    for (int miss = 0; miss < 3; ++miss) {
      Json board = run.Tree("lose" + std::to_string(miss) + ".json");
      const int at = Pick(BoardWords(board, g), pool, g, false);
      ASSERT_GE(at, 0);
      run.Send("tap-object " + item(at));
      run.Send("wait 2.5");
    }
    Json second = run.Tree("second.json");
    ASSERT_TRUE(Has(second, "ModeContinueDialog/View/Buttons/NoThanks"));
    EXPECT_EQ(TextAt(second, "ModeContinueDialog/View/Price"), "100") << "the second costs more";
    run.Send("tap-object ModeContinueDialog/View/Buttons/NoThanks");
    run.Send("wait 1");
    run.Send(std::string("screenshot result_") + g.name + ".png");
    Json result = run.Tree("result.json");
    // The streak counts the right rounds at each game over: 3 + 3 = 6 rounds, 7 stars.
    EXPECT_EQ(TextAt(result, "TimeLimitedRewardDialog/View/Score"), "70");
    EXPECT_EQ(TextAt(result, "TimeLimitedRewardDialog/View/Best"), "70");
    Json prefs = run.Prefs("prefs.json");
    EXPECT_EQ(PrefInt(prefs, g.bestKey), 70);
    EXPECT_EQ(PrefInt(prefs, "wm_tickets"), 4);
    EXPECT_GT(PrefInt(prefs, "wm_tck_cdt"), 0);
    EXPECT_EQ(PrefInt(prefs, "usr_credit_amount"), 950);
    ASSERT_EQ(run.Finish(), 0) << files.dir().ReadFile("stderr.txt");
    // The screenshots stay in the build folder for a look.
    const std::filesystem::path shots = std::filesystem::path(QUORVEL_BINARY_DIR) / "club_e2e";
    std::filesystem::create_directories(shots);
    for (const auto& e : std::filesystem::directory_iterator(files.dir().path())) {
      if (e.path().extension() == ".png") {
        std::filesystem::copy_file(e.path(), shots / e.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
  {
    // A restart: the ticket is still spent and counting, the best score kept.
    LiveRun run(files.dir(), data);
    run.Send("wait 2");
    // A returning player at this level is told about wallpapers first.
    if (Has(run.Tree("home_again.json"), "WallPaperUnlockDialog/View/CloseButton")) {
      run.Send("tap-object WallPaperUnlockDialog/View/CloseButton");
      run.Send("wait 1");
    }
    run.Send("tap-object Canvas/HomePage/MainEntry/ClubButton");
    run.Send("wait 1");
    Json club = run.Tree("club_again.json");
    EXPECT_EQ(TextAt(club, "WordClubDialog/View/Tickets/Count"), "4");
    const std::string left = TextAt(club, "WordClubDialog/View/Tickets/Time/Text");
    // Counting down from 30:00 in wall-clock time; a fast run may not have lost a second yet.
    EXPECT_TRUE(left.size() == 5 && left[2] == ':' && (left.rfind("2", 0) == 0 || left == "30:00"))
        << left;
    Json prefs = run.Prefs("prefs_again.json");
    EXPECT_EQ(PrefInt(prefs, g.bestKey), 70);
    EXPECT_EQ(PrefInt(prefs, "wm_tickets"), 4);
    ASSERT_EQ(run.Finish(), 0) << files.dir().ReadFile("stderr.txt");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ClubE2e,
    ::testing::Values(Game{"mole", "Item_mole", "WhacAMole", "Canvas/WhacAMole/Board/Mole%d", 5,
                           "mole_levels", "mole_best_score", 400, true},
                      Game{"nail", "Item_nail", "NailIt", "Canvas/NailIt/Board/Nails/Nail%d", 4,
                           "nail_levels", "nail_best_score", 500, false}),
    [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Pressing Next at level 350 offers whac-a-mole once; Play goes there, no thanks goes on.
TEST(ClubGuideE2e, TheNewGameIsOfferedOnceAfterALevel) {
  struct Case {
    const char* button;
    const char* scene;
  };
  const Case cases[] = {{"Play", "WhacAMole"}, {"NoThanks", "Main_New"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    test::QuorvelProcess run;
    run.dir().WriteFile(
        "data/prefs.json",
        R"({"int":{"usr_max_passed_lvl":349,"clear_progress_v1":0,"usr_credit_amount":1000},"float":{},"string":{}})");
    const std::string clear =
        "tap-object Canvas/HomePage/PlayButton\n"
        "wait 3\n"
        "key a\n"
        "wait-for LevelClearDialog/View/Buttons/Next 30\n"
        "wait 1\n"
        "tap-object LevelClearDialog/View/Buttons/Next\n"
        "wait 3.5\n";
    test::QuorvelResult first = run.RunScript(
        "wait 2\n" + clear + "dump-tree guide.json\n" +
            "tap-object ModeGameGuideDialog/View/Buttons/" + c.button +
            "\nwait 3\ndump-tree after.json\n" +
            (std::string(c.button) == "NoThanks"
                 ? "key a\n" + clear.substr(clear.find("wait-for")) + "dump-tree again.json\n"
                 : std::string()),
        {"--dev-keys"});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const Json guide = Json::parse(run.dir().ReadFile("guide.json"), nullptr, false);
    EXPECT_TRUE(Has(guide, "ModeGameGuideDialog/View/Banner"));
    const Json after = Json::parse(run.dir().ReadFile("after.json"), nullptr, false);
    EXPECT_EQ(after["scene"], c.scene);
    EXPECT_FALSE(Has(after, "ModeGameGuideDialog"));

    if (std::string(c.button) == "NoThanks") {
      const Json again = Json::parse(run.dir().ReadFile("again.json"), nullptr, false);
      EXPECT_TRUE(Has(again, "Canvas/GamePage")) << "the next level is in play";
      EXPECT_FALSE(Has(again, "ModeGameGuideDialog")) << "offered once";
    }
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A new player finds every game locked with its level, and a tap on one spends nothing.
TEST(ClubNewPlayerE2e, EveryGameIsLockedAndATapSpendsNoTicket) {
  test::QuorvelProcess run;
  test::QuorvelResult r = run.RunScript(
      "wait 2\n"
      "tap-object Canvas/HomePage/MainEntry/ClubButton\n"
      "wait 1\n"
      "tap-object WordClubDialog/View/List/Item_mole\n"
      "wait 1\n"
      "dump-tree club.json\n"
      "dump-prefs prefs.json\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json club = Json::parse(run.dir().ReadFile("club.json"), nullptr, false);
  EXPECT_EQ(club["scene"], "Main_New");
  const std::pair<const char*, const char*> rows[] = {{"Item_mole", "Unlock at level 350"},
                                                      {"Item_nail", "Unlock at level 450"},
                                                      {"Item_tooth", "Unlock at level 550"},
                                                      {"Item_find", "Unlock at level 850"}};
  for (const auto& [item, unlock] : rows) {
    const std::string base = std::string("WordClubDialog/View/List/") + item;
    EXPECT_EQ(TextAt(club, base + "/Unlock"), unlock);
    EXPECT_TRUE(Has(club, base + "/Lock"));
    EXPECT_FALSE(Has(club, base + "/PlayButton"));
  }
  EXPECT_EQ(TextAt(club, "WordClubDialog/View/Tickets/Time/Text"), "Full");
  const Json prefs = Json::parse(run.dir().ReadFile("prefs.json"), nullptr, false);
  EXPECT_EQ(PrefInt(prefs, "wm_tickets"), -1) << "nothing spent, nothing stored";
}

}  // namespace
}  // namespace qv
