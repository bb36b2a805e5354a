// The Boggle battle on the real binary. A Boggle battle event is running (the activity
// configuration of the platform settings starts it at level 1): home shows its entry, which opens
// the event dialog (which logs in as a guest on the game server); its Play opens the match dialog,
// which finds three opponents on the server and loads the battle. The script reads the sixteen
// tiles from the dump, finds words on them with its own search over the packaged word lists, and
// swipes them tile by tile; after 60 s the result dialog ranks the four players and pays the user's
// rank reward into the piggy bank. A new player gets the first battle's tip; on the second launch
// (a returning player) the battle starts right after the countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/live_run.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr int kNewBank = 15;  // the starting coins of a new player's piggy bank

const Json* Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

std::string TextAt(const Json& dump, const std::string& path) {
  const Json* o = Find(dump, path);
  return o ? o->value("text", "") : "<missing>";
}

int PrefInt(const Json& prefs, const std::string& key) {
  if (!prefs.is_object() || !prefs["int"].contains(key)) return -1;
  return prefs["int"][key].get<int>();
}

// The packaged word lists, the words of 3 letters and more.
std::set<std::string> Words() {
  std::set<std::string> words;
  std::vector<std::string> files{"extra"};
  for (int n = 3; n <= 15; ++n) files.push_back("L_" + std::to_string(n));
  for (const std::string& f : files) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/Word/" + f + ".txt");
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() >= 3) words.insert(line);
    }
  }
  return words;
}

struct Traced {
  std::string word;
  std::vector<int> tiles;
};

// Every word on the grid (tile i in row i / 4, column i % 4; "QU" on the Q tile), one path each.
std::vector<Traced> Solve(const std::vector<std::string>& tiles,
                          const std::set<std::string>& words) {
  std::set<std::string> prefixes;
  for (const std::string& w : words) {
    for (size_t n = 1; n <= w.size(); ++n) prefixes.insert(w.substr(0, n));
  }
  std::map<std::string, std::vector<int>> found;
  std::vector<int> path;
  std::function<void(int, std::string)> step = [&](int cell, std::string s) {
    s += tiles[static_cast<size_t>(cell)];
    if (!prefixes.count(s)) return;
    path.push_back(cell);
    if (s.size() >= 3 && words.count(s) && !found.count(s)) found[s] = path;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int r = cell / 4 + dr, c = cell % 4 + dc;
        if ((dr || dc) && r >= 0 && r < 4 && c >= 0 && c < 4 &&
            std::find(path.begin(), path.end(), r * 4 + c) == path.end())
          step(r * 4 + c, s);
      }
    }
    path.pop_back();
  };
  for (int i = 0; i < 16; ++i) step(i, "");
  std::vector<Traced> out;
  for (auto& [w, p] : found) out.push_back({w, p});
  std::stable_sort(out.begin(), out.end(),
                   [](const Traced& a, const Traced& b) { return a.word.size() > b.word.size(); });
  return out;
}

std::string Centre(const Json& o) {
  const Json& r = o["rect"];
  const double x = r["x"].get<double>() + r["width"].get<double>() / 2;
  const double y = r["y"].get<double>() + r["height"].get<double>() / 2;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f %.0f", x, y);
  return buf;
}

class BoggleE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    Json act = {{"details",
                 {{{"id", 2},
                   {"name", "Boggle Battle"},
                   {"picture", ""},
                   {"topic", "Battle1"},
                   {"target_type", "win"},
                   {"targets",
                    {{{"target", 1}, {"coin", 50}, {"star", 0}},
                     {{"target", 3}, {"coin", 120}, {"star", 0}}}}}}},
                {"control",
                 {{"battle",
                   {{"trigger_levels", {1}},
                    {"activities", {2}},
                    {"during_time", 172800},
                    {"entry_pos", {1}},
                    {"popup", 0}}}}}};
    dir_.WriteFile("platform.json", Json{{"abTests", {{"actConfig", act.dump()}}}}.dump());
    ASSERT_TRUE(server_.Start(QUORVEL_SERVER_EXE, serverDir_.Join("server.sqlite"),
                              dir_.Join("platform.json")));
  }

  std::vector<std::string> Options() const {
    return {"--data-dir", dir_.Join("data"),  "--platform", dir_.Join("platform.json"),
            "--server",   server_.base_url(), "--seed",     "7"};
  }

  // From home into a running battle; returns the dump taken once the clock runs.
  Json EnterBattle(test::LiveRun& run, bool expectTip, const std::string& tag, int wins) {
    run.Send("wait 3");
    Json home = run.Tree(tag + "home.json");
    EXPECT_NE(Find(home, "Canvas/HomePage/BoggleEventEntry/Button"), nullptr) << "no event entry";
    EXPECT_NE(TextAt(home, "Canvas/HomePage/BoggleEventEntry/Time/Text"), "FINISHED");
    run.Send("tap-object Canvas/HomePage/BoggleEventEntry/Button");
    run.Send("wait 1");
    run.Send("screenshot " + tag + "info.png");
    Json info = run.Tree(tag + "info.json");
    EXPECT_EQ(TextAt(info, "BoggleEventInfoDialog/View/Buttons/Play/Label"), "PLAY");
    EXPECT_EQ(TextAt(info, "BoggleEventInfoDialog/View/Content/TaskProgress/Text"),
              "Wins: " + std::to_string(wins) + "/3");
    run.Send("tap-object BoggleEventInfoDialog/View/Buttons/Play");
    // The match dialog finds three opponents on the server, then the battle scene loads.
    run.Send("wait-for MoleOnlineMatchDialog 20");
    run.Send("screenshot " + tag + "match.png");
    run.Send("wait-for Canvas/Boggle/Game/Board/Tile0 30");
    // The 3-2-1 countdown after the board is rolled.
    run.Send("wait 5");
    Json dump = run.Tree(tag + "tip.json");
    const bool tip = Find(dump, "GuideTutorialDialog/Tip/OK") != nullptr;
    EXPECT_EQ(tip, expectTip);
    if (tip) {
      run.Send("tap-object GuideTutorialDialog/Tip/OK");
      run.Send("wait 1");
    }
    return run.Tree(tag + "battle.json");
  }

  test::TempFolder dir_;
  test::TempFolder serverDir_;
  test::ServerProcess server_;
};

TEST_F(BoggleE2E, SwipedWordsWinTheBattleAndTheRankRewardGoesToThePiggyBank) {
  const std::set<std::string> words = Words();
  ASSERT_GT(words.size(), 50000u);
  int coinsBefore = -1;
  int bankBefore = 0;
  std::string userName;
  {
    test::LiveRun run(dir_, Options());
    Json battle = EnterBattle(run, true, "a_", 0);
    std::vector<std::string> tiles;
    std::vector<std::string> centres;
    for (int i = 0; i < 16; ++i) {
      const std::string tile = "Canvas/Boggle/Game/Board/Tile" + std::to_string(i);
      std::string letter = TextAt(battle, tile + "/View/Letter");
      for (char& ch : letter) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      ASSERT_TRUE(letter.size() == 1 || letter == "QU") << tile << " shows " << letter;
      tiles.push_back(letter);
      const Json* o = Find(battle, tile);
      ASSERT_NE(o, nullptr);
      centres.push_back(Centre(*o));
    }
    // The guest account the event dialog logged in with plays in the first slot.
    userName = TextAt(battle, "Canvas/Boggle/Game/Top/Players/Player0/Name");
    EXPECT_EQ(userName.rfind("Player_", 0), 0u) << userName;
    for (int i = 1; i < 4; ++i) {
      EXPECT_NE(
          TextAt(battle, "Canvas/Boggle/Game/Top/Players/Player" + std::to_string(i) + "/Name"),
          "--");
    }
    const std::vector<Traced> found = Solve(tiles, words);
    ASSERT_GE(found.size(), 10u) << "a board holds more than 49 words, or was rolled again";
    const Json before = run.Prefs("a_before.json");
    coinsBefore = PrefInt(before, "usr_credit_amount");
    // A new player's bank holds its starting coins until something is stored.
    bankBefore = PrefInt(before, "bank_coins") < 0 ? kNewBank : PrefInt(before, "bank_coins");

    // Twelve words, longest first; each swipe is judged as the pointer goes up.
    int total = 0;
    std::vector<std::string> swiped;
    for (size_t k = 0; k < found.size() && k < 12; ++k) {
      const Traced& t = found[k];
      run.Send("down " + centres[static_cast<size_t>(t.tiles[0])]);
      for (size_t j = 1; j < t.tiles.size(); ++j)
        run.Send("move " + centres[static_cast<size_t>(t.tiles[j])]);
      run.Send("up " + centres[static_cast<size_t>(t.tiles.back())]);
      run.Send("frames 2");
      swiped.push_back(t.word);
      const int n = static_cast<int>(t.word.size());
      total += n <= 2 ? 0 : n <= 4 ? 1 : n == 5 ? 2 : n == 6 ? 3 : n == 7 ? 5 : 11;
      if (k == 3) run.Send("screenshot a_battle.png");
    }
    Json mid = run.Tree("a_mid.json");
    // Words a robot took first are judged repeats and score nothing, so the user's score is at
    // most the sum; the user's column lists every word that counted.
    const int shown = std::stoi(TextAt(mid, "Canvas/Boggle/Game/Top/Players/Player0/Score"));
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, total);
    const std::string column = TextAt(mid, "Canvas/Boggle/Game/Top/Columns/Column0/Words");
    EXPECT_NE(column.find(swiped[0]), std::string::npos) << column;

    run.Send("wait 60");
    run.Send("wait-for MoleOnlineResultDialog/View/Buttons/Restart 20");
    // Rows count up, then the rank rewards are paid one after the other.
    run.Send("wait 10");
    run.Send("screenshot a_result.png");
    Json result = run.Tree("a_result.json");
    ASSERT_NE(Find(result, "MoleOnlineResultDialog/View/Rows/Row0"), nullptr);
    int userRow = -1;
    for (int i = 0; i < 4; ++i) {
      if (TextAt(result, "MoleOnlineResultDialog/View/Rows/Row" + std::to_string(i) + "/Name") ==
          userName)
        userRow = i;
    }
    ASSERT_GE(userRow, 0);
    EXPECT_EQ(userRow, 0) << "twelve long words beat every robot";
    EXPECT_EQ(TextAt(result, "MoleOnlineResultDialog/View/Title"), "YOU WIN!");
    EXPECT_EQ(TextAt(result, "MoleOnlineResultDialog/View/Rows/Row0/Reward/Text"), "+30");
    EXPECT_EQ(TextAt(result, "MoleOnlineResultDialog/View/Rows/Row2/Reward/Text"), "+10");
    EXPECT_EQ(TextAt(result, "MoleOnlineResultDialog/View/Buttons/Restart/Label"), "Play")
        << "one win of three";
    Json prefs = run.Prefs("a_prefs.json");
    EXPECT_EQ(PrefInt(prefs, "bank_coins"), bankBefore + 30);
    EXPECT_EQ(PrefInt(prefs, "usr_credit_amount"), coinsBefore) << "the reward goes to the bank";
    EXPECT_EQ(PrefInt(prefs, "task_progress_2"), 1);
    EXPECT_EQ(PrefInt(prefs, "bg_total_levels"), 1);
    EXPECT_EQ(PrefInt(prefs, "boggle_win_count"), 1);
    EXPECT_EQ(PrefInt(prefs, "boggle_gift_progress"), 1);
    // The screens are kept beside the build for a look.
    run.Sync("a_shots");
    const std::string keep = std::string(QUORVEL_BINARY_DIR) + "/screens/boggle";
    std::filesystem::create_directories(keep);
    for (const char* shot : {"a_info.png", "a_match.png", "a_battle.png", "a_result.png"}) {
      std::filesystem::copy_file(dir_.Join(shot), keep + "/" + shot,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    run.Send("tap-object MoleOnlineResultDialog/View/Buttons/Back");
    run.Send("wait 3");
    run.Sync("a_end");
    EXPECT_EQ(run.Finish(), 0) << dir_.ReadFile("stderr.txt");
  }

  // A returning player: no tip, and a battle without a word ends last, with nothing paid.
  {
    test::LiveRun run(dir_, Options());
    Json battle = EnterBattle(run, false, "b_", 1);
    EXPECT_NE(Find(battle, "Canvas/Boggle/Game/Board/Tile15/View/Letter"), nullptr);
    run.Send("tap-object Canvas/Boggle/Game/Buttons/PassButton");
    run.Send("wait 62");
    run.Send("wait-for MoleOnlineResultDialog/View/Buttons/Restart 20");
    run.Send("wait 10");
    Json result = run.Tree("b_result.json");
    EXPECT_EQ(TextAt(result, "MoleOnlineResultDialog/View/Title"), "YOU LOSE");
    EXPECT_EQ(TextAt(result, "MoleOnlineResultDialog/View/Buttons/Restart/Label"), "Play");
    Json prefs = run.Prefs("b_prefs.json");
    int userRow = -1;
    for (int i = 0; i < 4; ++i) {
      if (TextAt(result, "MoleOnlineResultDialog/View/Rows/Row" + std::to_string(i) + "/Name") ==
          userName)
        userRow = i;
    }
    ASSERT_GE(userRow, 1);
    const int reward = userRow <= 2 ? 30 - 10 * userRow : 0;
    EXPECT_EQ(PrefInt(prefs, "bank_coins"), bankBefore + 30 + reward);
    EXPECT_EQ(reward, 0) << "a player without a word ends last";
    EXPECT_EQ(PrefInt(prefs, "task_progress_2"), 1) << "a loss does not count for a win task";
    EXPECT_EQ(PrefInt(prefs, "bg_total_levels"), 2);
    EXPECT_EQ(PrefInt(prefs, "usr_credit_amount"), coinsBefore);
    EXPECT_EQ(run.Finish(), 0) << dir_.ReadFile("stderr.txt");
  }
}

}  // namespace
}  // namespace qv
