// The tooth game played on the real binary by a returning player at level 600: the club list
// opens it for a ticket, the first-play guide asks for a tilt and then a tap, rounds are won by
// tilting the carriage over the odd word's tooth and tapping the board, wrong pulls and a
// time-out cost the hearts, a continue starts the score again on the lost level, the second game
// over gives up into the result, and Play Again starts a fresh game for a ticket. After a relaunch
// the guide stays done and the best score is kept.
// Deals are random: each dump is read before the next tilt is chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/live_run.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using Json = nlohmann::json;
using test::LiveRun;

const char* const kTooth = "Canvas/Tooth/Board/Mouth/Teeth/Tooth";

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

bool Has(const Json& dump, const std::string& path) { return Find(dump, path) != nullptr; }

int PrefInt(const Json& prefs, const std::string& key) {
  if (!prefs.is_object() || !prefs["int"].contains(key)) return -1;
  return prefs["int"][key].get<int>();
}

std::multiset<std::string> Words(const Json& dump) {
  std::multiset<std::string> words;
  for (int i = 0; i < 4; ++i) {
    words.insert(TextAt(dump, kTooth + std::to_string(i) + "/Picture/Plate/Word"));
  }
  return words;
}

// The tilt that brings the carriage over the tooth whose word wins (or loses) the round, found
// through the packaged set whose words are in the mouth.
std::string TiltFor(const Json& dump, const Json& pool, bool right) {
  std::vector<std::string> words;
  std::vector<float> centres;
  for (int i = 0; i < 4; ++i) {
    const std::string tooth = kTooth + std::to_string(i);
    const Json* o = Find(dump, tooth);
    if (!o) continue;
    words.push_back(TextAt(dump, tooth + "/Picture/Plate/Word"));
    const Json& r = (*o)["rect"];
    centres.push_back(r["x"].get<float>() + r["width"].get<float>() / 2);
  }
  const std::multiset<std::string> shown(words.begin(), words.end());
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
      if (odd.count(words[i]) == static_cast<size_t>(right)) {
        // The carriage rests at 1000 times the sideways tilt from the middle of the screen.
        std::ostringstream tilt;
        tilt << (centres[i] - 540) / 1000;
        return tilt.str();
      }
    }
  }
  return "";
}

class ToothE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/Misc/tooth_levels.json");
    pool = Json::parse(in, nullptr, false);
    ASSERT_TRUE(pool.is_object());
    files.dir().WriteFile(
        "data/prefs.json",
        R"({"int":{"usr_max_passed_lvl":599,"clear_progress_v1":0,"usr_credit_amount":1000},"float":{},"string":{}})");
    test::MarkLaterTutorialsSeen(files);
  }
  void Open(LiveRun& run, const std::string& tag) {
    run.Send("wait 2");
    // A returning player at this level is told about wallpapers first.
    if (Has(run.Tree("home_" + tag + ".json"), "WallPaperUnlockDialog/View/CloseButton")) {
      run.Send("tap-object WallPaperUnlockDialog/View/CloseButton");
      run.Send("wait 1");
    }
    run.Send("tap-object Canvas/HomePage/MainEntry/ClubButton");
    run.Send("wait 1");
  }
  // Tilts over the chosen tooth and taps the board; the round's end and the next deal follow.
  void Pull(LiveRun& run, const std::string& name, bool right, const std::string& shot = "") {
    Json board = run.Tree(name + ".json");
    ASSERT_EQ(board["scene"], "Tooth") << files.dir().ReadFile("stderr.txt");
    const std::string tilt = TiltFor(board, pool, right);
    ASSERT_FALSE(tilt.empty()) << "the mouth shows a packaged set";
    run.Send("tilt " + tilt);
    run.Send("wait 0.7");
    if (!shot.empty()) run.Send("screenshot " + shot);
    run.Send("tap-object Canvas/Tooth/Board");
    run.Send("wait 2.5");
  }

  test::QuorvelProcess files;
  Json pool;
};

TEST_F(ToothE2e, GuideRoundsContinueAndResultThenTheGuideStaysDone) {
  const std::string data = files.DataDir();
  {
    LiveRun run(files.dir(), data);
    Open(run, "first");
    Json club = run.Tree("club.json");
    ASSERT_EQ(TextAt(club, "WordClubDialog/View/List/Item_tooth/Name"), "Tooth Mode");
    ASSERT_TRUE(Has(club, "WordClubDialog/View/List/Item_tooth/PlayButton"))
        << files.dir().ReadFile("stderr.txt");
    run.Send("tap-object WordClubDialog/View/List/Item_tooth/PlayButton");
    run.Send("wait 3");

    // The guide: the tilt step first; a small tilt and the pause button do nothing.
    run.Send("tilt 0.1");
    run.Send("tap-object Canvas/Tooth/Hud/PauseButton");
    run.Send("wait 2.5");
    run.Send("screenshot tooth_guide_tilt.png");
    Json tip = run.Tree("guide_tilt.json");
    ASSERT_EQ(tip["scene"], "Tooth");
    EXPECT_EQ(TextAt(tip, "Canvas/Tooth/ToothGuide/Desc"), "Tilt to move\nthe plier");
    EXPECT_TRUE(Has(tip, "Canvas/Tooth/ToothGuide/Picture/Phone"));
    EXPECT_FALSE(Has(tip, "ModePauseDialog")) << "no pause before the guide is done";
    run.Send("tilt 0.3");
    run.Send("wait 1");
    run.Send("screenshot tooth_guide_tap.png");
    Json tap = run.Tree("guide_tap.json");
    EXPECT_EQ(TextAt(tap, "Canvas/Tooth/ToothGuide/Desc"), "Tap screen to\ntake out a tooth");
    EXPECT_TRUE(Has(tap, "Canvas/Tooth/ToothGuide/Picture/Hand"));
    const Json* carriage = Find(tap, "Canvas/Tooth/Platformer/Carriage");
    ASSERT_NE(carriage, nullptr);
    EXPECT_NEAR((*carriage)["rect"]["x"].get<float>() + 95, 540 + 300, 5)
        << "the carriage follows the tilt";

    // Three rounds won: the first untimed (its tap ends the guide), two timed.
    for (int round = 0; round < 3; ++round) {
      Pull(run, "round" + std::to_string(round), true,
           round == 1 ? "tooth_game.png" : std::string());
      Json after = run.Tree("scored" + std::to_string(round) + ".json");
      EXPECT_EQ(TextAt(after, "Canvas/Tooth/Hud/Score"), std::to_string(10 * (round + 1)));
      EXPECT_FALSE(Has(after, "Canvas/Tooth/ToothGuide")) << "the first tap ended the guide";
    }
    // Two wrong pulls and a time-out: the continue dialog.
    Pull(run, "miss0", false);
    Pull(run, "miss1", false);
    Json hearts = run.Tree("hearts.json");
    EXPECT_TRUE(Has(hearts, "Canvas/Tooth/Hud/Hearts/Heart0"));
    run.Send("wait 9");
    run.Send("screenshot tooth_continue.png");
    Json over = run.Tree("over.json");
    ASSERT_TRUE(Has(over, "ModeContinueDialog/View/Buttons/Continue"))
        << files.dir().ReadFile("stderr.txt");
    EXPECT_EQ(TextAt(over, "ModeContinueDialog/View/Price"), "50");
    EXPECT_EQ(TextAt(over, "ModeContinueDialog/View/Score"), "30");
    run.Send("wait 0.6");
    run.Send("tap-object ModeContinueDialog/View/Buttons/Continue");
    run.Send("wait 1.5");
    Json back = run.Tree("continued.json");
    EXPECT_FALSE(Has(back, "ModeContinueDialog"));
    EXPECT_EQ(TextAt(back, "Canvas/Tooth/Hud/Score"), "0") << "the score starts again";

    // Three wrong pulls, the first on the lost level, untimed: the second game over.
    for (int miss = 0; miss < 3; ++miss) Pull(run, "lose" + std::to_string(miss), false);
    Json second = run.Tree("second.json");
    ASSERT_TRUE(Has(second, "ModeContinueDialog/View/Buttons/NoThanks"))
        << files.dir().ReadFile("stderr.txt");
    EXPECT_EQ(TextAt(second, "ModeContinueDialog/View/Price"), "100");
    run.Send("tap-object ModeContinueDialog/View/Buttons/NoThanks");
    run.Send("wait 1");
    run.Send("screenshot tooth_result.png");
    Json result = run.Tree("result.json");
    ASSERT_TRUE(Has(result, "TimeLimitedRewardDialog/View/Buttons/Restart"));
    // The streak counts the won rounds at each game over: 3 + 3, 7 stars.
    EXPECT_EQ(TextAt(result, "TimeLimitedRewardDialog/View/Score"), "70");
    EXPECT_EQ(TextAt(result, "TimeLimitedRewardDialog/View/Best"), "70");
    Json prefs = run.Prefs("prefs.json");
    EXPECT_EQ(PrefInt(prefs, "tooth_best_score"), 70);
    EXPECT_EQ(PrefInt(prefs, "is_guide_ToothLevelGuide_done"), 1);
    EXPECT_EQ(PrefInt(prefs, "wm_tickets"), 4);
    EXPECT_EQ(PrefInt(prefs, "usr_credit_amount"), 950);

    // Play again: another ticket, a fresh game on the level that ended the last one.
    run.Send("tap-object TimeLimitedRewardDialog/View/Buttons/Restart");
    run.Send("wait 3");
    Json fresh = run.Tree("restarted.json");
    EXPECT_FALSE(Has(fresh, "TimeLimitedRewardDialog"));
    EXPECT_EQ(TextAt(fresh, "Canvas/Tooth/Hud/Score"), "0");
    EXPECT_EQ(TextAt(fresh, "Canvas/Tooth/Hud/Best"), "70");
    EXPECT_TRUE(Has(fresh, "Canvas/Tooth/Hud/Hearts/Heart2"));
    EXPECT_EQ(Words(fresh), Words(result)) << "the level that ended the last game comes again";
    Pull(run, "fresh_round", true);
    EXPECT_EQ(TextAt(run.Tree("fresh_scored.json"), "Canvas/Tooth/Hud/Score"), "10");
    EXPECT_EQ(PrefInt(run.Prefs("prefs_restart.json"), "wm_tickets"), 3);
    ASSERT_EQ(run.Finish(), 0) << files.dir().ReadFile("stderr.txt");
    const std::filesystem::path shots = std::filesystem::path(QUORVEL_BINARY_DIR) / "tooth_e2e";
    std::filesystem::create_directories(shots);
    for (const auto& e : std::filesystem::directory_iterator(files.dir().path())) {
      if (e.path().extension() == ".png") {
        std::filesystem::copy_file(e.path(), shots / e.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
  {
    // Played before: no guide, the carriage moves and the board takes a tap at once; pause works.
    LiveRun run(files.dir(), data);
    Open(run, "again");
    run.Send("tap-object WordClubDialog/View/List/Item_tooth/PlayButton");
    run.Send("wait 3");
    Json board = run.Tree("again.json");
    ASSERT_EQ(board["scene"], "Tooth") << files.dir().ReadFile("stderr.txt");
    EXPECT_FALSE(Has(board, "Canvas/Tooth/ToothGuide"));
    Pull(run, "again_round", true);
    EXPECT_EQ(TextAt(run.Tree("again_scored.json"), "Canvas/Tooth/Hud/Score"), "10");
    run.Send("tap-object Canvas/Tooth/Hud/PauseButton");
    run.Send("wait 1");
    Json paused = run.Tree("paused.json");
    EXPECT_TRUE(Has(paused, "ModePauseDialog/View/Buttons/Resume"));
    Json prefs = run.Prefs("prefs_again.json");
    EXPECT_EQ(PrefInt(prefs, "tooth_best_score"), 70);
    EXPECT_EQ(PrefInt(prefs, "wm_tickets"), 2);
    ASSERT_EQ(run.Finish(), 0) << files.dir().ReadFile("stderr.txt");
  }
}

}  // namespace
}  // namespace qv
