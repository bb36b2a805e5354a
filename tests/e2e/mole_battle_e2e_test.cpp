// The online whac-a-mole battle on the real binaries: with the battle switch of the remote
// configuration on, the club's whac-a-mole opens the match dialog, which logs in as a guest and
// finds three opponents on the game server; the battle counts down, the script hits the odd word
// of every round as the dump shows it until the battle ends, and the result dialog settles the
// coins. A second battle, lost by three wrong hits, ends in the put-out form and costs 50 coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "e2e/live_run.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const std::string kBoard = "Canvas/WhacAMoleOnline/Board/Mole";

std::string TextAt(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return o.value("text", "");
  }
  return "<missing>";
}

bool Has(const Json& dump, const std::string& path) { return TextAt(dump, path) != "<missing>"; }

// The mole to hit: the one holding the set's odd word (right), or one whose word belongs; -1 when
// the board shows no full set yet.
int PickMole(const Json& dump, const Json& pool, bool right) {
  std::vector<std::string> words;
  std::multiset<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    std::string w = TextAt(dump, kBoard + std::to_string(i) + "/Word");
    if (w == "<missing>") w.clear();
    words.push_back(w);
    if (!w.empty()) shown.insert(w);
  }
  for (const Json& set : pool["levels"]) {
    std::multiset<std::string> all;
    std::set<std::string> odd;
    for (const Json& w : set["answers"]) all.insert(w.get<std::string>());
    for (const Json& w : set["wrong"]) {
      all.insert(w.get<std::string>());
      odd.insert(w.get<std::string>());
    }
    if (all != shown) continue;
    for (size_t i = 0; i < words.size(); ++i) {
      if (!words[i].empty() && odd.count(words[i]) == static_cast<size_t>(right)) {
        return static_cast<int>(i);
      }
    }
  }
  return -1;
}

int PrefInt(const Json& prefs, const std::string& key) {
  if (!prefs.is_object() || !prefs["int"].contains(key)) return -1;
  return prefs["int"][key].get<int>();
}

class MoleBattleE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/Misc/mole_levels.json");
    pool_ = Json::parse(in, nullptr, false);
    dir_.WriteFile("platform.json", Json{{"abTests", {{"testConfig", {{"mlebtl", 1}}}}}}.dump());
    // A returning player past the club's first game.
    dir_.WriteFile("data/prefs.json",
                   R"({"int":{"usr_max_passed_lvl":400,"clear_progress_v1":0,)"
                   R"("usr_credit_amount":1000,"done_mole_guide":1},"float":{},"string":{}})");
    ASSERT_TRUE(server_.Start(QUORVEL_SERVER_EXE, serverDir_.Join("server.sqlite"),
                              dir_.Join("platform.json")));
  }

  // The screenshots and dumps stay in the build folder for a look.
  void TearDown() override {
    const std::filesystem::path shots =
        std::filesystem::path(QUORVEL_BINARY_DIR) / "mole_battle_e2e";
    std::filesystem::create_directories(shots);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      const auto ext = e.path().extension();
      if (ext == ".png" || ext == ".txt") {
        std::filesystem::copy_file(e.path(), shots / e.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }

  std::vector<std::string> Options() const {
    return {"--data-dir", dir_.Join("data"),  "--platform", dir_.Join("platform.json"),
            "--server",   server_.base_url(), "--seed",     "3"};
  }

  // Home → club → whac-a-mole → the match → the battle's first round.
  void EnterBattle(test::LiveRun& run, const std::string& tag) {
    run.Send("wait 3");
    if (Has(run.Tree(tag + "home.json"), "WallPaperUnlockDialog/View/CloseButton")) {
      run.Send("tap-object WallPaperUnlockDialog/View/CloseButton");
      run.Send("wait 1");
    }
    run.Send("tap-object Canvas/HomePage/MainEntry/ClubButton");
    run.Send("wait 1");
    run.Send("tap-object WordClubDialog/View/List/Item_mole/PlayButton");
    run.Send("wait-for MoleOnlineMatchDialog 20");
    run.Send("screenshot " + tag + "match.png");
    run.Send("wait-for Canvas/WhacAMoleOnline/Battle/Player3 30");
    run.Send("wait 1.5");
    run.Send("screenshot " + tag + "countdown.png");
  }

  // Hits once a round (a new round shows new words; the board keeps the last round's words
  // through the countdown) until the result dialog shows; returns its dump.
  Json PlayToTheEnd(test::LiveRun& run, bool right, const std::string& tag) {
    std::string last;
    for (int step = 0; step < 400; ++step) {
      Json dump = run.Tree(tag + "step.json");
      if (Has(dump, "MoleOnlineResultDialog/View/Title")) return dump;
      const int at = PickMole(dump, pool_, right);
      std::string words;
      for (int i = 0; i < 5; ++i) words += TextAt(dump, kBoard + std::to_string(i) + "/Word") + ",";
      if (at < 0 || words == last) {
        run.Send("wait 0.2");
        continue;
      }
      last = words;
      if (step == 6) run.Send("screenshot " + tag + "battle.png");
      run.Send("tap-object " + kBoard + std::to_string(at));
      run.Send("wait 0.5");
    }
    return run.Tree(tag + "end.json");
  }

  Json pool_;
  test::TempFolder dir_;
  test::TempFolder serverDir_;
  test::ServerProcess server_;
};

TEST_F(MoleBattleE2E, AWonBattleAndALostOneSettleTheirCoins) {
  ASSERT_TRUE(pool_.is_object());
  test::LiveRun run(dir_, Options());
  EnterBattle(run, "won_");
  Json battle = run.Tree("won_battle.json");
  ASSERT_EQ(battle["scene"], "WhacAMoleOnline") << dir_.ReadFile("stderr.txt");
  EXPECT_EQ(TextAt(battle, "Canvas/WhacAMoleOnline/Battle/Player0/Name").empty(), false);
  EXPECT_NE(TextAt(battle, "Canvas/WhacAMoleOnline/Battle/Player1/Name"), "<missing>");

  Json result = PlayToTheEnd(run, true, "won_");
  ASSERT_TRUE(Has(result, "MoleOnlineResultDialog/View/Title")) << dir_.ReadFile("stderr.txt");
  const bool won = TextAt(result, "MoleOnlineResultDialog/View/Title") == "YOU WIN!";
  run.Send("wait 12");
  run.Send("screenshot won_result.png");
  Json prefs = run.Prefs("won_prefs.json");
  EXPECT_EQ(PrefInt(prefs, "mole_total_levels"), 1);
  EXPECT_EQ(PrefInt(prefs, "mole_win_levels"), won ? 1 : 0);
  // Quick right hits beat the robots most rounds; either way the settlement is 50 a loser.
  const int coins = PrefInt(prefs, "usr_credit_amount");
  EXPECT_TRUE(won ? coins == 1150 : coins == 950) << coins;
  EXPECT_TRUE(won) << "right hits at once should win against the first battles' robots";
  int settled = coins;

  // Play again from the result: a new match, three wrong hits put the player out.
  run.Send("tap-object MoleOnlineResultDialog/View/Buttons/Restart");
  run.Send("wait-for Canvas/WhacAMoleOnline/Battle/Player3 40");
  run.Send("wait 1.5");
  Json out = PlayToTheEnd(run, false, "lost_");
  ASSERT_TRUE(Has(out, "MoleOnlineResultDialog/View/Title")) << dir_.ReadFile("stderr.txt");
  EXPECT_EQ(TextAt(out, "MoleOnlineResultDialog/View/Title"), "YOU LOSE");
  run.Send("wait 3");
  run.Send("screenshot lost_result.png");
  prefs = run.Prefs("lost_prefs.json");
  EXPECT_EQ(PrefInt(prefs, "usr_credit_amount"), settled - 50) << "the put-out form costs 50";
  EXPECT_EQ(PrefInt(prefs, "mole_total_levels"), 2);
  run.Send("tap-object MoleOnlineResultDialog/View/Buttons/Back");
  run.Send("wait 3");
  Json home = run.Tree("after.json");
  EXPECT_EQ(home["scene"], "Main_New");
  ASSERT_EQ(run.Finish(), 0) << dir_.ReadFile("stderr.txt");
}

}  // namespace
}  // namespace qv
