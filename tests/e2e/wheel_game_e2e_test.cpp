// A wheel game played to its end in the real binary, against the real game server: a new player
// comes from home's wheel entry through the event's info dialog to the wheel match, a returning
// one opens the match with the developer key "w"; the found opponent starts the "WheelGame" scene.
// The test plays it as a script player would, reading the screen between moves (the script
// comes on standard input, one line at a time): a spin and a guessed consonant, then the solve of
// every letter still hidden. A new player meets the first-level bubbles; a returning player
// gets the next of the first phrases. The win is stored with the wheel records and the mission,
// and its 30 coins land in the piggy bank.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/storage/packaged_text.h"
#include "e2e/board_play.h"
#include "e2e/tutorials_seen.h"
#include "engine/data/json_node.h"
#include "engine/storage/resources.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/wheel_records.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

const std::string kPlatform = std::string(QUORVEL_SOURCE_DIR) + "/assets/platform/desktop.json";
const std::string kPage = "Canvas/WheelGame/";

// The game fed its script line by line, so that the next move can follow what the last one did.
class LiveGame {
 public:
  ~LiveGame() { Finish(); }

  bool Start(const test::TempFolder& dir, const std::string& server, const std::string& platform,
             const std::string& seed) {
    dir_ = dir.path();
    int in[2];
    if (pipe(in) != 0) return false;
    std::vector<std::string> args{
        QUORVEL_EXE,  "--headless", "--dev-keys", "--data-dir", dir.Join("data"),
        "--platform", platform,     "--server",   server,       "--seed",
        seed,         "--script",   "-"};
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      close(in[0]);
      close(in[1]);
      const int err = open(dir.Join("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int out = open(dir.Join("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 2);
      dup2(out, 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    script_ = fdopen(in[1], "w");
    return pid_ > 0 && script_;
  }

  void Send(const std::string& line) {
    std::fprintf(script_, "%s\n", line.c_str());
    std::fflush(script_);
  }

  // The screen's objects once the game has written them (paths of active objects).
  Json Dump() {
    const std::string path = dir_ + "/tree" + std::to_string(dumps_++) + ".json";
    Send("dump-tree " + path);
    for (int i = 0; i < 3000; ++i) {
      std::ifstream f(path);
      if (f) {
        std::stringstream text;
        text << f.rdbuf();
        Json tree = Json::parse(text.str(), nullptr, false);
        if (tree.is_object() && tree.contains("objects")) return tree;
      }
      if (Exited()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Json::object();
  }

  int Finish() {
    if (script_) {
      Send("quit");
      std::fclose(script_);
      script_ = nullptr;
    }
    if (pid_ > 0 && !done_) {
      for (int i = 0; i < 3000 && !Exited(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!done_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        done_ = true;
      }
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128;
  }

 private:
  bool Exited() {
    if (done_) return true;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
    return done_;
  }
  std::string dir_;
  pid_t pid_ = -1;
  FILE* script_ = nullptr;
  int dumps_ = 0;
  int status_ = 0;
  bool done_ = false;
};

bool Has(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return true;
  }
  return false;
}

double Width(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path && o.contains("rect")) return o["rect"].value("width", 0.0);
  }
  return 0;
}

bool HasPrefix(const Json& tree, const std::string& prefix) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "").rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The cells still hidden (their star score shows), in grid order.
std::vector<int> HiddenCells(const Json& tree) {
  std::vector<int> cells;
  for (int i = 0; i < GamePanel::GRID_WIDTH * GamePanel::GRID_HEIGHT; ++i) {
    if (Has(tree, kPage + "GamePanel/Grid/Cell" + std::to_string(i) + "/Bg/Score"))
      cells.push_back(i);
  }
  return cells;
}

// The packaged first phrases, in the order a player meets them.
std::vector<std::shared_ptr<WheelLevelInfo>> FirstPhrases() {
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  std::vector<std::shared_ptr<WheelLevelInfo>> out;
  const std::optional<std::string> text = packaged_text::Load("wheel_levels_first");
  if (!text) return out;
  const JsonNode root = JsonNode::Parse(*text);
  const JsonNode& levels = root["levels"];
  for (size_t i = 0; i < levels.Count(); ++i) {
    if (auto level = WheelLevelInfo::Parse(levels[i])) out.push_back(level);
  }
  return out;
}

// The letter the phrase puts in grid cell i.
std::string AnswerAt(const WheelLevelInfo& level, int i) {
  const int offset = GamePanel::ColumnOffset(level.LineTextDic);
  const auto it = level.LineTextDic.find(i / GamePanel::GRID_WIDTH);
  if (it == level.LineTextDic.end() || !it->second) return "";
  const int k = i % GamePanel::GRID_WIDTH - offset;
  if (k < 0 || k >= static_cast<int>(it->second->size())) return "";
  return std::string(1, (*it->second)[static_cast<size_t>(k)]);
}

std::string KeyPath(const std::string& letter) {
  const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  for (int r = 0; r < 3; ++r) {
    if (rows[r].find(letter) != std::string::npos) {
      return kPage + "KeyboardPanel/Keys/Row" + std::to_string(r) + "/Key_" + letter;
    }
  }
  return "";
}

struct Outcome {
  bool reachedEnd = false;
  bool spun = false;
  bool guessed = false;
  bool solved = false;
  int exitCode = -1;
  std::string err;
};

// Plays the game of `level` to its end; screenshots at the start, mid-game and solved.
// The way in: home's wheel entry, the info dialog's play button, or the developer key.
enum class Entry { HomeEntry, DevKey };

Outcome Play(const test::TempFolder& dir, const std::string& server, const std::string& platform,
             Entry entry, const WheelLevelInfo& level, const std::string& shots) {
  Outcome result;
  LiveGame game;
  if (!game.Start(dir, server, platform, "5")) return result;
  if (entry == Entry::HomeEntry) {
    game.Send("wait 3");
    game.Send("wait-for Canvas/HomePage/WheelEntry 10");
    game.Send("tap-object Canvas/HomePage/WheelEntry");
    game.Send("wait-for WheelInfoDialog/View/Buttons/PlayButton 10");
    game.Send("wait 3");
    game.Send("tap-object WheelInfoDialog/View/Buttons/PlayButton");
    game.Send("wait-for WheelMatchDialog 30");
  } else {
    game.Send("wait 2");
    game.Send("key w");
  }
  game.Send("wait-for " + kPage + "Buttons 60");
  game.Send("wait 7");
  game.Send("dump-prefs " + dir.Join("prefs_in.json"));
  if (!shots.empty()) game.Send("screenshot " + shots + "/wheel_start.png");
  int turns = 0;
  for (int step = 0; step < 120 && !result.reachedEnd; ++step) {
    const Json tree = game.Dump();
    if (!tree.contains("objects")) break;
    if (HasPrefix(tree, "SolvedTransitionDialog")) {
      result.reachedEnd = true;
      break;
    }
    if (HasPrefix(tree, "GuideTutorialDialog/Tip/Continue")) {
      game.Send("tap-object GuideTutorialDialog/Tip/Continue");
      game.Send("wait 1");
      continue;
    }
    const bool playerTurn =
        !HasPrefix(tree, kPage + "RobotPanel") && !HasPrefix(tree, kPage + "KeyboardPanel") &&
        !HasPrefix(tree, kPage + "SpinPanel") && !HasPrefix(tree, "CheckLetterDialog") &&
        Width(tree, kPage + "Buttons/SolveButtonGroup/SolveButton") > 100;
    if (!playerTurn) {
      game.Send("wait 1");
      continue;
    }
    const std::vector<int> hidden = HiddenCells(tree);
    if (turns++ == 0) {
      // Spin, then call a hidden consonant.
      game.Send("tap-object " + kPage + "Buttons/SpinButtonGroup/SpinButton");
      game.Send("wait 2.2");
      if (!shots.empty()) game.Send("screenshot " + shots + "/wheel_spin.png");
      game.Send("wait-for " + kPage + "KeyboardPanel/Keys 20");
      game.Send("wait 1");
      result.spun = true;
      std::string letter;
      for (int i : hidden) {
        const std::string a = AnswerAt(level, i);
        if (a.find_first_of("AEIOU") == std::string::npos && !KeyPath(a).empty()) letter = a;
      }
      if (letter.empty()) letter = "Z";
      game.Send("tap-object " + KeyPath(letter));
      game.Send("wait 1.5");
      if (!shots.empty()) game.Send("screenshot " + shots + "/wheel_check_letter.png");
      game.Send("wait 4");
      if (!shots.empty()) game.Send("screenshot " + shots + "/wheel_mid.png");
      result.guessed = true;
      continue;
    }
    // Solve: every hidden cell's letter, in grid order, then the solve button.
    game.Send("tap-object " + kPage + "Buttons/SolveButtonGroup/SolveButton");
    game.Send("wait 1.5");
    for (int i : hidden) game.Send("tap-object " + KeyPath(AnswerAt(level, i)));
    if (!shots.empty()) game.Send("screenshot " + shots + "/wheel_typed.png");
    game.Send("tap-object " + kPage + "KeyboardPanel/SolveButton");
    game.Send("wait 3");
    result.solved = true;
  }
  if (result.reachedEnd && !shots.empty()) {
    game.Send("wait 1");
    game.Send("screenshot " + shots + "/wheel_solved.png");
  }
  // The result view, the coins into the piggy bank and the mission's bar.
  game.Send("wait 9");
  if (result.reachedEnd && !shots.empty()) game.Send("screenshot " + shots + "/wheel_result.png");
  game.Send("dump-prefs " + dir.Join("prefs_out.json"));
  result.exitCode = game.Finish();
  std::ifstream err(dir.Join("stderr.txt"));
  std::stringstream text;
  text << err.rdbuf();
  result.err = text.str();
  return result;
}

Json Prefs(const test::TempFolder& dir, const char* name = "prefs_out.json") {
  std::ifstream f(dir.Join(name));
  std::stringstream text;
  text << f.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

// The packaged settings with the wheel event running from level 1, its mission three wins.
std::string WheelPlatform() {
  Json act = test::DecodePackaged("Levels/actcfg");
  for (Json& detail : act["details"]) {
    if (detail["id"] == 1) {
      detail["topic"] = "Food and Drink";
      detail["target_type"] = "win";
      detail["targets"] = Json::parse(R"([{"target":1,"coin":50,"star":0},
                                          {"target":3,"coin":100,"star":0}])");
    }
  }
  act["control"]["battle"]["trigger_levels"] = Json::array({1});
  act["control"]["battle"]["activities"] = Json::array({1});
  act["control"]["battle"]["trigger_level_tails"] = Json::array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  std::ifstream in(kPlatform);
  Json platform = Json::parse(in, nullptr, false);
  platform["abTests"]["actConfig"] = act.dump();
  return platform.dump();
}

class WheelGameE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    server_dir_.WriteFile("platform.json", WheelPlatform());
    platform_ = server_dir_.Join("platform.json");
    ASSERT_TRUE(server_.Start(QUORVEL_SERVER_EXE, server_dir_.Join("server.sqlite"), platform_));
    phrases_ = FirstPhrases();
    ASSERT_GE(phrases_.size(), 2u);
  }
  test::TempFolder server_dir_;
  std::string platform_;
  test::ServerProcess server_;
  std::vector<std::shared_ptr<WheelLevelInfo>> phrases_;
};

TEST_F(WheelGameE2e, ANewPlayerComesFromHomesEntrySpinsGuessesAndSolvesTheFirstPhrase) {
  test::QuorvelProcess device;
  test::MarkLaterTutorialsSeen(device);
  const test::TempFolder& run = device.dir();
  const char* shots = std::getenv("QUORVEL_WHEEL_SHOTS");
  const Outcome o =
      Play(run, server_.base_url(), platform_, Entry::HomeEntry, *phrases_[0], shots ? shots : "");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_TRUE(o.spun);
  EXPECT_TRUE(o.guessed);
  EXPECT_TRUE(o.solved);
  ASSERT_TRUE(o.reachedEnd) << o.err;
  const Json prefs = Prefs(run);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["string"].value("record_win_wheel", ""), "1");
  EXPECT_EQ(prefs["int"].value("record_wheel_count", 0), 1);
  EXPECT_EQ(prefs["int"].value("wheel_total_level", 0), 1);
  // The first-level bubbles were shown once and are stored.
  EXPECT_EQ(prefs["int"].value("boggleGuide_guess", 0), 1);
  EXPECT_EQ(prefs["int"].value("wheel_mission_progress", 0), 1)
      << "the event's mission counts the win";
  // An unsaved bank holds its starting coins (15 for a player who has not paid).
  const Json before = Prefs(run, "prefs_in.json");
  EXPECT_EQ(prefs["int"].value("bank_coins", 0), before["int"].value("bank_coins", 15) + 30)
      << "a win's coins go into the piggy bank";
}

TEST_F(WheelGameE2e, AReturningPlayerGetsTheNextFirstPhraseWithoutTheBubbles) {
  test::QuorvelProcess device;
  const test::TempFolder& run = device.dir();
  run.WriteFile("data/prefs.json",
                R"({"int":{"wheel_total_level":1,"record_wheel_count":1,"boggleGuide_guess":1,)"
                R"("boggleGuide_solve":1,"usr_credit_amount":500},)"
                R"("string":{"record_win_wheel":"0"}})");
  const Outcome o = Play(run, server_.base_url(), platform_, Entry::DevKey, *phrases_[1], "");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  ASSERT_TRUE(o.reachedEnd) << o.err;
  EXPECT_TRUE(o.solved);
  const Json prefs = Prefs(run);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["string"].value("record_win_wheel", ""), "0,1");
  EXPECT_EQ(prefs["int"].value("record_wheel_count", 0), 2);
  EXPECT_EQ(prefs["int"].value("wheel_total_level", 0), 2);
}

}  // namespace
}  // namespace qv
