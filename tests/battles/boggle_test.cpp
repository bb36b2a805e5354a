// The Boggle battle's rules: the word tree on small grids (the QU tile, letters repeated along a
// path, two tracings of one word), the board's reroll and judging, the hint's pick, the robots'
// word pick and line-up from the player's record, the end ranking's tie bump, the clock, the rank
// rewards, the event's win task per activity id, and a robot table of the wrong shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battles/battle_result_dialog.h"
#include "battles/boggle_board.h"
#include "battles/boggle_dictionary.h"
#include "battles/boggle_display.h"
#include "battles/boggle_game.h"
#include "battles/boggle_robots.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/net/network_state.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "guides/activity_scheduler.h"
#include "guides/battle_event_tasks.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Checks the word battle with small hand-made word lists and letter grids whose results can be
// counted by hand. Grid feeds a string to the word search row by row, and FakeBridge replaces the
// platform so that a test can choose the configuration texts the game reads. The dictionary, the
// event manager and the battle tasks are process-wide instances, so BoggleTest resets them before
// and after each test, and a test that changes the configuration resets the manager again to have
// it read. Random draws are pinned by seeds, and seconds are passed to Tick and WatchNetwork by
// hand.
class Grid : public IBoggleGrid {
 public:
  Grid(int rows, int cols, std::string letters)
      : rows_(rows), cols_(cols), letters_(std::move(letters)) {}
  int Rows() const override { return rows_; }
  int Cols() const override { return cols_; }
  char GetLetter(int r, int c) const override {
    return letters_[static_cast<size_t>(r * cols_ + c)];
  }

 private:
  int rows_, cols_;
  std::string letters_;
};

class FakeBridge : public PlatformBridge {
 public:
  std::optional<std::string> config;
  std::string act;
  std::optional<std::string> GetConfigString(bool) override { return config; }
  std::string GetActConfig() override { return act; }
  std::string testConfig;
  std::string GetTestConfig() override { return testConfig; }
};

class BoggleTest : public test::DialogFixture {
 protected:
  // The bridge goes in before the instances are dropped, so whatever Instance() builds next reads
  // this test's bridge. The dictionary starts unloaded: a test gives it a list with InitDicTree or
  // loads the packaged one with ReadDicLetters.
  void SetUp() override {
    DialogFixture::SetUp();
    bridge_ = std::make_shared<FakeBridge>();
    AppGlobals::PlatformAPI = bridge_;
    BoggleEventManager::ResetInstance();
    BattleEventTasks::ResetInstance();
    ActivityScheduler::ResetConfig();
    BoggleDictionary::Instance().Deinitialize();
  }
  void TearDown() override {
    BoggleDictionary::Instance().Deinitialize();
    BoggleEventManager::ResetInstance();
    BattleEventTasks::ResetInstance();
    ActivityScheduler::ResetConfig();
    AppGlobals::PlatformAPI.reset();
    DialogFixture::TearDown();
  }
  // The order in which the search finds words is not tested, so results are sorted before they are
  // compared.
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  BoggleBoard* NewBoard() { return SceneObject::Create("Board")->AddComponent<BoggleBoard>(); }
  std::shared_ptr<FakeBridge> bridge_;
};

TEST_F(BoggleTest, TheTreeReadsGridsAsTheBoardIsTraced) {
  BoggleDictionary& d = BoggleDictionary::Instance();
  // D0G is skipped and counted, caT is stored in capitals, and the empty string ends the reading,
  // so LATE after it never gets in and adds nothing to the skipped count of 1.
  d.InitDicTree(
      {"QUIT", "QAT", "TO", "TOOT", "OTTO", "TOT", "BAD", "ABA", "caT", "D0G", "", "LATE"});
  EXPECT_EQ(d.SkippedLines(), 1u) << "D0G holds a digit";
  EXPECT_FALSE(d.IsWord("LATE")) << "an empty line ends the list";
  EXPECT_TRUE(d.IsWord("CAT")) << "lower case is read as capitals";
  struct Case {
    const char* name;
    int rows, cols;
    const char* letters;
    std::vector<std::string> words;  // every tracing, sorted
  };
  // In TOTO every tile of the 2 x 2 grid touches the other three. TOT can start on either T, goes
  // over either O and must end on the other T, which gives 2 x 2 = 4 tracings; TOOT and OTTO come
  // to 4 in the same way.
  const Case cases[] = {
      // Q stands for QU: QUIT without a U tile; QAT has a Q without U and is never found.
      {"qu tile", 2, 2, "QIAT", {"QUIT"}},
      // A letter repeated along one path, each tile used once: two Ts and two Os give four
      // tracings of each word.
      {"repeated letters",
       2,
       2,
       "TOTO",
       {"OTTO", "OTTO", "OTTO", "OTTO", "TOOT", "TOOT", "TOOT", "TOOT", "TOT", "TOT", "TOT",
        "TOT"}},
      // Two tracings of one word give it twice; TO (two letters) is never given.
      {"two tracings", 1, 3, "ABA", {"ABA", "ABA"}},
      {"nothing", 2, 2, "XXXX", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sorted(d.GetAllValidWords(Grid(c.rows, c.cols, c.letters))), c.words);
  }
  std::vector<BoggleDictionary::Found> distinct;
  d.Solve("TOTO", 2, 2, distinct, true);
  std::set<std::string> once;
  // Inserting into a set returns false for a second copy, so a word given twice fails here even
  // though the set itself would hide it.
  for (const auto& f : distinct) EXPECT_TRUE(once.insert(d.WordAt(f.word)).second);
  EXPECT_EQ(once, (std::set<std::string>{"OTTO", "TOOT", "TOT"}));
  // f.path holds tile indexes into the row-by-row string, and f.length counts tiles. Here tiles
  // and letters are equal in number; over a Q tile the word is one letter longer than its path.
  for (const auto& f : distinct) {
    std::string traced;
    for (int k = 0; k < f.length; ++k)
      traced += std::string("TOTO").at(f.path[static_cast<size_t>(k)]);
    EXPECT_EQ(traced, d.WordAt(f.word)) << "the path spells the word";
  }
}

TEST_F(BoggleTest, ScoresNeighboursAndRebuilding) {
  BoggleDictionary& d = BoggleDictionary::Instance();
  const std::pair<int, int> lengths[] = {{0, 0}, {2, 0}, {3, 1},  {4, 1},  {5, 2},
                                         {6, 3}, {7, 5}, {8, 11}, {15, 11}};
  for (auto [length, points] : lengths)
    EXPECT_EQ(BoggleDictionary::GetScoreOfLength(length), points);
  d.InitDicTree({"QUIT", "STRENGTH"});
  EXPECT_EQ(d.GetScoreOf("QUIT"), 1);
  EXPECT_EQ(d.GetScoreOf("STRENGTH"), 11);
  // The word is looked up before it is scored: eight letters are worth 11 by length, but a word
  // the tree does not hold gives 0.
  EXPECT_EQ(d.GetScoreOf("ABCDEFGH"), 0) << "not in the tree";
  // Comparing vectors checks the order of the neighbours too. A position off the grid gives no
  // list at all, not an empty one.
  EXPECT_EQ(*BoggleDictionary::FindAdacentsByPos(0, 0, 4, 4),
            (std::vector<Vector2Int>{{1, 0}, {0, 1}, {1, 1}}));
  EXPECT_FALSE(BoggleDictionary::FindAdacentsByPos(4, 0, 4, 4).has_value());
  EXPECT_EQ(BoggleDictionary::FindAdacentsByPos(1, 1, 4, 4)->size(), 8u);
  // QUIT is now both a word and the beginning of another, and must stay a word.
  d.AddWord("QUITE");
  EXPECT_TRUE(d.IsWord("QUITE"));
  EXPECT_TRUE(d.IsWord("QUIT"));
  // The packaged lists: built once, again after Deinitialize; no never-accepted word.
  d.Deinitialize();
  d.ReadDicLetters();
  const size_t count = d.WordCount();
  EXPECT_GT(count, 100000u);
  d.ReadDicLetters();
  EXPECT_EQ(d.WordCount(), count);
  EXPECT_TRUE(d.IsWord("BATTLE"));
  // Reading from a file that could not be opened ends the loop at once without a failure, so the
  // words are counted and the count must pass 50 at the end.
  std::ifstream sensitive(std::string(QUORVEL_SOURCE_DIR) + "/tools/content/sensitive_words.txt");
  std::string line;
  int checked = 0;
  while (std::getline(sensitive, line)) {
    if (line.empty() || line[0] == '#') continue;
    ++checked;
    EXPECT_FALSE(d.IsWord(line)) << line << " is never accepted";
  }
  EXPECT_GT(checked, 50);
}

TEST_F(BoggleTest, ThePackagedRobotTablePassesItsChecks) {
  EXPECT_EQ(BoggleEventManager::Instance().robotProfiles.size(), 16u);
  // 2>&1 joins the script's error output to the text read from the pipe, so a failed check prints
  // its reason. The test needs python3 on the path.
  const std::string command = std::string("python3 ") + QUORVEL_SOURCE_DIR +
                              "/tools/content/gen_boggle_config.py --check 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  // pclose waits for the script and returns its exit status. The pipe has been read to its end by
  // then, so the script cannot be left blocked on a full pipe.
  EXPECT_EQ(pclose(pipe), 0) << out;
}

TEST_F(BoggleTest, ABoardOfFewWordsIsRolledOnceMoreAndEveryRollHasThreeVowels) {
  BoggleBoard* board = NewBoard();
  auto vowels = [](const std::string& letters) {
    return std::count_if(letters.begin(), letters.end(),
                         [](char c) { return std::string("AEIOU").find(c) != std::string::npos; });
  };
  // A tree of three words: no board holds 50, so each match rolls twice, and keeps the second.
  BoggleDictionary::Instance().InitDicTree({"EAT", "TEA", "ATE"});
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::SetGlobalSeed(seed);
    board->SetBoardLetters();
    EXPECT_EQ(board->rolls, 2);
    EXPECT_GE(vowels(board->Letters()), 3) << board->Letters();
    EXPECT_TRUE(board->isYourTurn);
  }
  // The full lists: most boards are rich and kept at once.
  BoggleDictionary::Instance().Deinitialize();
  BoggleDictionary::Instance().ReadDicLetters();
  int once = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::SetGlobalSeed(seed);
    board->SetBoardLetters();
    // A board kept at the first roll must hold at least 50 words; nothing is asked here of the
    // word count of one rolled twice.
    if (board->rolls == 1) {
      ++once;
      EXPECT_GT(board->vaildsWords.size(), 49u);
    }
    // The words must stand in rising order of score, and allScore must be their sum. An index in
    // the upper half, as the hint takes, means a better score only because of this order.
    int total = 0;
    for (size_t i = 0; i < board->vaildsWords.size(); ++i) {
      total += board->vaildsWords[i].score;
      if (i) {
        EXPECT_LE(board->vaildsWords[i - 1].score, board->vaildsWords[i].score);
      }
    }
    EXPECT_EQ(board->allScore, total);
  }
  EXPECT_GT(once, 20);
}

TEST_F(BoggleTest, SwipesAreJudgedNewTakenOrWrong) {
  BoggleDictionary::Instance().InitDicTree({"QUIT", "TIE", "TIES", "EQUIT", "QUIET"});
  BoggleBoard* board = NewBoard();
  // Q I T X / E S X X / ...: tile i is row i / 4, column i % 4.
  board->SetLetters("QITXESXXXXXXXXXX");
  board->isYourTurn = true;
  std::set<std::string> listed;
  for (const ScoredWord& w : board->vaildsWords) listed.insert(w.word);
  // QUIET is missing although all its letters are there: E is tile 4 and T is tile 2, two columns
  // apart, so the path breaks after QUIE. EQUIT goes over tiles 4, 0, 1 and 2.
  EXPECT_EQ(listed, (std::set<std::string>{"EQUIT", "QUIT", "TIE", "TIES"}));
  // Positions are row, then column. Three tiles spell four letters, as the Q tile adds its U.
  const std::vector<Vector2Int> quit{{0, 0}, {0, 1}, {0, 2}};
  EXPECT_EQ(board->WordOfPath(quit), "QUIT");
  struct Step {
    const char* word;
    BoggleAnswerResult result;
  };
  const Step steps[] = {{"QUIT", BoggleAnswerResult::True},
                        {"QUIT", BoggleAnswerResult::Repeat},  // any tracing of a taken word
                        {"TI", BoggleAnswerResult::Wrong},     // shorter than three
                        {"TIX", BoggleAnswerResult::Wrong},
                        {"QUIET", BoggleAnswerResult::Wrong}};  // in the tree, not on the board
  // The steps share one board and their order matters: the first QUIT takes the word, which turns
  // the same answer into Repeat.
  for (const Step& s : steps) EXPECT_EQ(board->Judge(s.word), s.result) << s.word;
  // A robot's word is taken for the player too.
  const std::optional<ScoredWord> robot = board->GetRobotoWordByLength(3);
  ASSERT_TRUE(robot.has_value());
  EXPECT_EQ(robot->word.size() <= 4, true);
  EXPECT_EQ(board->Judge(robot->word), BoggleAnswerResult::Repeat);
  // The hint's path goes over the Q tile for a QU word.
  EXPECT_EQ(board->FindWordPath("QUIT"), (std::vector<int>{0, 1, 2}));
}

TEST_F(BoggleTest, RobotsTakeTheShortestFittingWordAndTheHintPicksFromTheUpperHalf) {
  BoggleDictionary::Instance().InitDicTree({"ABC", "ABCD", "ABCDE", "ABCDEFG"});
  BoggleBoard* board = NewBoard();
  // The second row runs backwards, so A to H form one snake: D at tile 3 lies above E at tile 7,
  // and all four words can be traced.
  board->SetLetters("ABCDHGFEXXXXXXXX");
  ASSERT_EQ(board->vaildsWords.size(), 4u);
  struct Pick {
    int asked;
    const char* taken;  // empty: none left that fits
  };
  // 3 or 4 takes either; then a length one away, then two away.
  const Pick picks[] = {{4, "ABC"}, {3, "ABCD"}, {8, "ABCDEFG"}, {6, "ABCDE"}, {5, ""}};
  // Each pick takes its word off the list, so the rows build on each other: asking for 3 gives
  // ABCD because ABC went first, and asking for 6 finds ABCDE, one letter shorter. The last row
  // asks when all four are gone and gets no value.
  for (const Pick& p : picks) {
    const std::optional<ScoredWord> w = board->GetRobotoWordByLength(p.asked);
    EXPECT_EQ(w ? w->word : std::string(), p.taken) << p.asked;
  }
  // With n words left: n / 2 up to n - 2, and n / 2 itself when that is empty.
  const std::pair<int, int> hints[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
  // Five words give the range 2 to 3, and a draw of 0 takes its start. Two words would give 1 to
  // 0, so 1 is taken. For ten words the range is 5 to 8, and a draw of 99 still lands inside it.
  for (auto [n, index] : hints) EXPECT_EQ(BoggleBoard::HintIndex(n, 0), index) << n;
  EXPECT_EQ(BoggleBoard::HintIndex(10, 99), 8) << "never the last";
}

// Order 0 is the player and any other order a robot. The score is written straight into the field,
// so no word has to be played.
std::shared_ptr<BoggleRobotPlayer> Player(int order, int score) {
  auto info = std::make_shared<MatchPlayerInfo>();
  info->isUser = order == 0;
  auto p = std::make_shared<BoggleRobotPlayer>(order, info, 1000);
  p->score = score;
  return p;
}

TEST_F(BoggleTest, TheEndRanksBestFirstAndATieForFirstIsBumped) {
  struct Case {
    std::vector<int> scores;                  // user first
    std::vector<std::pair<int, int>> ranked;  // (Order, score), best first
  };
  // Only a tie for first place is broken: the winner gets one point more, so 12 and 12 end as 13
  // and 12, while the two fives below a 9 stay equal. The player wins such a tie against robots;
  // of the two tied robots, order 2 comes ahead of order 1.
  const Case cases[] = {
      {{12, 12, 9, 3}, {{0, 13}, {1, 12}, {2, 9}, {3, 3}}},
      {{10, 15, 15, 2}, {{2, 16}, {1, 15}, {0, 10}, {3, 2}}},
      {{5, 9, 5, 1}, {{1, 9}, {0, 5}, {2, 5}, {3, 1}}},
      {{0, 0, 0, 0}, {{0, 1}, {1, 0}, {2, 0}, {3, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<BoggleRobotPlayer>> players;
    for (size_t i = 0; i < c.scores.size(); ++i)
      players.push_back(Player(static_cast<int>(i), c.scores[i]));
    BoggleTopDisplayArea::RankParticipants(players);
    std::vector<std::pair<int, int>> got;
    for (const auto& p : players) got.emplace_back(p->Order, p->score);
    EXPECT_EQ(got, c.ranked);
  }
  // Ranks count from 0, so the winner is rank 0, and from rank 3 on there is no reward.
  const int rewards[] = {30, 20, 10, 0, 0};
  for (int rank = 0; rank < 5; ++rank) EXPECT_EQ(ResultRankItem::RankReward(rank), rewards[rank]);
}

TEST_F(BoggleTest, TheClockCountsSixtySecondsOfPhysicsSteps) {
  SceneObject* top = UiKit::Node("Top", nullptr, {1000, 100});
  BoggleTopDisplayArea* display = top->AddComponent<BoggleTopDisplayArea>();
  Text* time = UiKit::Label(top, "Time", "", TextStyle::kBody, {100, 100});
  SceneObject* bar = UiKit::Node("Bar", top, {890, 30});
  display->remainTimeText = Ref<Text>(time);
  display->progressMask = Ref<SceneObject>(bar);
  display->Reset();
  display->OpenServer();
  display->Tick(0.5f);
  EXPECT_EQ(time->text(), "59");
  // 1474 steps of 0.02 s are 29.48 s, 29.98 with the first half second, so 30.02 s are left. The
  // text drops the fraction and shows 30, and the bar is 890 x 30.02 / 60 = 445.3 wide, within the
  // tolerance.
  for (int i = 0; i < 1474; ++i) display->Tick(0.02f);
  EXPECT_NEAR(RectTransform::Of(*bar)->sizeDelta().x, 445, 0.5f);
  EXPECT_EQ(time->text(), "30");
  EXPECT_TRUE(display->isOpening);
}

// Builds two robots for each class from 1 to 8, 16 in all, with kids from 10 and 11 up to 80 and
// 81. A comma goes in front of each entry but the first, as JSON allows none at the end of a list.
std::string Profiles() {
  std::string text = R"({"robots":[)";
  for (int cls = 1; cls <= 8; ++cls) {
    for (int k = 0; k < 2; ++k) {
      if (cls > 1 || k) text += ",";
      text += R"({"class":)" + std::to_string(cls) + R"(,"kid":)" + std::to_string(cls * 10 + k) +
              R"(,"thinkTime":[5,5],"wordLength":[3,4]})";
    }
  }
  return text + "]}";
}

TEST_F(BoggleTest, TheLineUpFollowsThePlayersRecord) {
  bridge_->config = std::string(R"({"boggle_config":)") + Profiles() + "}";
  struct Case {
    const char* name;
    float wins;
    int total, maxScore, lose;
    std::set<int> classes;  // empty: the default line-up
  };
  // The expected set is the level drawn from the record with its neighbours on both sides: level 4
  // gives 3, 4 and 5. Level 1 leads to the default line-up, as does a record without battles.
  const Case cases[] = {
      {"no battle yet", 0, 0, 0, 0, {}},
      {"1 of 2: odds 0.5 is not above", 1, 2, 0, 0, {3, 4, 5}},
      {"2 of 3 with a best of 25", 2, 3, 25, 0, {4, 5, 6}},
      {"7 of 10 in single precision", 7, 10, 0, 0, {4, 5, 6}},
      {"6 of 10", 6, 10, 0, 0, {4, 5, 6}},
      {"2 of 10 gives 1", 2, 10, 0, 0, {}},
      // Level 9 asks for classes 9, 8 and 10; the table stops at 8.
      {"a level past the table's classes", 10, 10, 0, 0, {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoggleEventManager::ResetInstance();
    // The record fields are written after the manager is built, so they replace whatever it
    // started with.
    BoggleEventManager& m = BoggleEventManager::Instance();
    ASSERT_EQ(m.robotProfiles.size(), 16u);
    m.winLevels = c.wins;
    m.TotalLevelCount = c.total;
    m.maxScore = c.maxScore;
    m.continuousLoseCount = c.lose;
    // The plan draws at random, so each record is tried with ten seeds. The set of classes must
    // match for each seed, while the default line-up only has to show three different classes,
    // none above 4.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      Random random(seed);
      std::set<int> got;
      for (const auto& p : m.PlanRobotProfiles(random)) got.insert(p->robotLevel);
      if (c.classes.empty()) {
        EXPECT_EQ(got.size(), 3u);
        for (int cls : got) EXPECT_LE(cls, 4);
      } else {
        EXPECT_EQ(got, c.classes);
      }
    }
  }
  BoggleEventManager& m = BoggleEventManager::Instance();
  m.TotalLevelCount = 0;
  m.continuousLoseCount = 3;
  Random random(3);
  std::set<int> got;
  for (const auto& p : m.PlanRobotProfiles(random)) got.insert(p->robotLevel);
  EXPECT_TRUE(got.count(4)) << "after three losses one robot is of class 4";
}

TEST_F(BoggleTest, TheRecordKeepsTheLosingStreakAcrossARestart) {
  // The streak goes 1, 2, back to 0 with the win, then 1. The best score of 12 comes from a lost
  // battle, so losses count for it too, and one win in four battles gives odds of 0.25.
  BoggleEventManager& m = BoggleEventManager::Instance();
  m.LevelFinish(false, 7);
  m.LevelFinish(false, 12);
  m.LevelFinish(true, 4);
  m.LevelFinish(false, 3);
  EXPECT_EQ(PrefsStore::GetInt(BoggleEventManager::kLoseKey, -1), 1);
  EXPECT_EQ(PrefsStore::GetInt(BoggleEventManager::kTotalLevelsKey, -1), 4);
  EXPECT_EQ(PrefsStore::GetInt(BoggleEventManager::kMaxScoreKey, -1), 12);
  EXPECT_FLOAT_EQ(PrefsStore::GetFloat(BoggleEventManager::kWinLevelsKey, -1), 1);
  // Dropping the instance stands for a restart: the new one has to take its counts from the
  // preferences.
  BoggleEventManager::ResetInstance();
  EXPECT_EQ(BoggleEventManager::Instance().continuousLoseCount, 1);
  EXPECT_FLOAT_EQ(BoggleEventManager::Instance().Odds(), 0.25f);
}

TEST_F(BoggleTest, ARobotTableOfTheWrongShapeFallsBackToThePackagedOne) {
  const char* bad[] = {
      "not json",
      R"({"robots": {}})",
      R"({"robots": []})",
      R"({"robots": [{"class": 1, "kid": 1, "thinkTime": [0], "wordLength": [3]}]})",
      R"({"robots": [{"class": 1, "kid": 1, "thinkTime": [5], "wordLength": [2]}]})",
      R"({"robots": [{"class": "1", "kid": 1, "thinkTime": [5], "wordLength": [3]}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_FALSE(BoggleEventManager::ParseProfiles(text, &why).has_value());
    EXPECT_FALSE(why.empty());
    // The table travels as a string inside the configuration here, while the line-up test puts it
    // in as a JSON object.
    nlohmann::json config = {{"boggle_config", text}};
    bridge_->config = config.dump();
    // Emptied so that a line naming boggle_config can only come from this row's rebuild of the
    // manager.
    log_lines().clear();
    BoggleEventManager::ResetInstance();
    EXPECT_EQ(BoggleEventManager::Instance().robotProfiles.size(), 16u) << "the packaged table";
    EXPECT_TRUE(std::any_of(log_lines().begin(), log_lines().end(), [](const std::string& l) {
      return l.find("boggle_config") != std::string::npos;
    }));
  }
}

TEST_F(BoggleTest, TheWinTaskCountsPerActivityId) {
  auto activity = [](int id, const char* type) {
    auto a = std::make_shared<ActivityDetail>();
    a->id = id;
    a->name = "Boggle Battle";
    a->targetType = type;
    a->targets = {TargetInfo(1, 50, 0), TargetInfo(3, 100, 0)};
    return a;
  };
  using Kind = ActivityScheduler::ActivityKind;
  ActivityScheduler::SetCurrentActivity(Kind::Battle, activity(2, "win"), 3600);
  BattleEventTasks::ResetInstance();
  BattleEventTasks& tasks = BattleEventTasks::Instance();
  tasks.EventFinish(false);
  EXPECT_EQ(tasks.currentProgress, 0) << "a loss does not count";
  // Four wins meet a highest target of 3, so the fourth adds nothing, neither in memory nor in the
  // stored value.
  for (int i = 0; i < 4; ++i) tasks.EventFinish(true);
  EXPECT_EQ(tasks.currentProgress, 3) << "never above the target";
  EXPECT_EQ(PrefsStore::GetInt("task_progress_2", -1), 3);
  tasks.SetClaimed(1);
  EXPECT_TRUE(tasks.IsClaimed(1));

  // Another activity keeps its own progress; coming back reads the first one's again.
  ActivityScheduler::SetCurrentActivity(Kind::Battle, activity(5, "collect"), 3600);
  // The instance stays the same here; this call makes it turn to the activity now set.
  tasks.GetCurrentBoggleInfo();
  EXPECT_EQ(tasks.currentProgress, 0);
  EXPECT_FALSE(tasks.IsClaimed(1));
  tasks.EventFinish(false);
  EXPECT_EQ(tasks.currentProgress, 1) << "a collect task counts every battle";
  ActivityScheduler::SetCurrentActivity(Kind::Battle, activity(2, "win"), 3600);
  // This time the instance is dropped, so the values must come from the preferences. From here on
  // Instance() is called afresh, as the reference tasks was bound to the instance before.
  BattleEventTasks::ResetInstance();
  EXPECT_EQ(BattleEventTasks::Instance().currentProgress, 3);
  EXPECT_TRUE(BattleEventTasks::Instance().IsClaimed(1));
  BattleEventTasks::Instance().ClearAllTaskProgress();
  // Clearing stores a 0 for the progress but removes the reward key altogether.
  EXPECT_EQ(PrefsStore::GetInt("task_progress_2", -1), 0);
  EXPECT_FALSE(BattleEventTasks::Instance().IsClaimed(1));
  EXPECT_FALSE(PrefsStore::HasKey("task_reward_2"));
}

// WatchNetwork adds up the seconds it is given: 1.9 s are too few, and the 0.1 s after them
// complete the 2 s at which the connection is looked at. The row with the switch off comes first,
// so it runs with no dialog open and the time scale still at 1.
TEST_F(BoggleTest, ANetworkLossFreezesTheBattleOnlyWhileTheSwitchIsOn) {
  NetworkErrorDialog::RegisterTemplate();
  struct Case {
    const char* config;
    bool frozen;
  };
  const Case cases[] = {{R"({"bgfb": 0})", false}, {R"({"bgfb": 1})", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    bridge_->testConfig = c.config;
    NetworkState::SetReachability(NetworkReachability::kNotReachable);
    SceneObject* root = SceneObject::Create("Game");
    BoggleGame* game = root->AddComponent<BoggleGame>();
    SceneObject* top = UiKit::Node("Top", root, {100, 100});
    BoggleTopDisplayArea* display = top->AddComponent<BoggleTopDisplayArea>();
    game->boggleTopDisplayArea = Ref<BoggleTopDisplayArea>(display);
    display->OpenServer();
    game->WatchNetwork(1.9f);
    EXPECT_FALSE(DialogManager::IsDialogShowing("NetworkErrorDialog")) << "checked every 2 s";
    game->WatchNetwork(0.1f);
    EXPECT_EQ(DialogManager::IsDialogShowing("NetworkErrorDialog"), c.frozen);
    EXPECT_EQ(display->isOpening, !c.frozen);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.frozen ? 0.f : 1.f);
    if (!c.frozen) continue;
    for (int i = 0; i < 5; ++i) game->WatchNetwork(2);
    EXPECT_EQ(DialogManager::DialogCount(), 1) << "once per scene";
    auto* dialog = dynamic_cast<NetworkErrorDialog*>(DialogManager::GetTopDialog());
    ASSERT_NE(dialog, nullptr);
    dialog->okButton->onClick().Invoke();  // its OK
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << "the dialog's button restores the time scale";
  }
  // Reachability is static state, so it is put back for the tests that follow.
  NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace qv
