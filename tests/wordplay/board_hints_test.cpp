// Which letters the hint, big hint, hammer and car hint reveal, what they cost, and the events
// they lead to.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board_fixture.h"

namespace qv::test {
namespace {

class BoardHintsTest : public BoardFixture {
 public:
  // Reads the state of the answer, not the drawn text as Shown does, so a revealed letter counts
  // at once, without waiting for its effect. An unknown word gives an empty string.
  std::string Types(const std::string& word) const {
    std::string out;
    auto s = Slot(word);
    for (int i = 0; s && i < s->CellCount(); ++i) {
      out += s->Cell(i)->IsShown() ? 'x' : '.';
    }
    return out;
  }
  void Hint() {
    // The argument is the price, so these hints are free.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_HINT, 0);
    Seconds(0.1f);
  }
  // Slots named by hintSucceed since the log was cleared, in order.
  std::vector<std::string> Hinted() const {
    std::vector<std::string> out;
    for (const auto& e : log_) {
      // Keeps what follows the first comma: "hintSucceed:3,ART" gives "ART".
      if (e.rfind("hintSucceed:", 0) == 0) out.push_back(e.substr(e.find(',') + 1));
    }
    return out;
  }
};

TEST_F(BoardHintsTest, NormalHintKeepsTheRightmostHiddenLetterForLast) {
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    Random::SetGlobalSeed(seed);
    Play(Level({"ART", "STARE"}));
    // With ART found, STARE is the only open answer, and all five hints must go to it.
    Swipe("ART");
    for (int n = 1; n <= 5; ++n) {
      Hint();
      const std::string t = Types("STARE");
      const int hidden = static_cast<int>(std::count(t.begin(), t.end(), '.'));
      EXPECT_EQ(hidden, 5 - n);
      if (hidden >= 1) {
        // As long as anything is hidden, the last letter must be among it, whichever letters the
        // seed picked; only the fifth hint may reveal it.
        EXPECT_EQ(t.back(), '.') << t;
      }
      // With two hidden cells the left one goes first.
      if (hidden == 1) {
        EXPECT_EQ(t, "xxxx.");
      }
    }
    EXPECT_EQ(Count("gameWillFinish"), 1);
  }
}

TEST_F(BoardHintsTest, ExplainedWordWithOnlyItsLastLetterHiddenWaitsForTheOthers) {
  const auto& entries = WordExplainManager::Instance().WordExplainInfos();
  ASSERT_FALSE(entries.empty());
  const std::string explained = LevelInfo<AnswerInfo>::Transfer(entries.front().word);
  ASSERT_TRUE(BoardServices::Get().HasExplain(explained));
  // The second word has twelve letters, enough hidden cells to take the hints while the explained
  // word waits.
  Play(Level({explained, "ZZZZZZZZZZZZ"}));
  auto slot = Slot(explained);
  for (int i = 0; i < slot->CellCount() - 1; ++i) slot->BoardCell(i)->TryRestore(ShowType::Hint);
  log_.clear();
  Hint();
  EXPECT_EQ(Hinted(), (std::vector<std::string>{"ZZZZZZZZZZZZ"}));
  // The first hint took one of the twelve letters, and these eleven take the rest.
  for (int i = 0; i < 11; ++i) Hint();
  log_.clear();
  Hint();  // only the explained word is left: the filter never empties the list
  EXPECT_EQ(Hinted(), (std::vector<std::string>{explained}));
  EXPECT_TRUE(slot->IsShown());
}

TEST_F(BoardHintsTest, BigHintChoosesOnThePageOfTheFirstOpenAnswer) {
  struct Case {
    int answers;
    int limit;  // candidates lie below this index
  };
  const std::vector<std::string> pool = {"AAB", "AAC", "AAD", "AAE", "AAF", "AAG",
                                         "AAH", "AAI", "AAJ", "AAK", "AAL", "AAM"};
  // With three answers already open, the hinted slots must lie at indexes 3 to 5 on a board of
  // nine and 3 to 7 on a board of twelve. Several seeds are tried because the choice is random.
  for (const Case& c : {Case{9, 6}, Case{12, 8}}) {
    SCOPED_TRACE(c.answers);
    for (int seed = 1; seed <= 6; ++seed) {
      TearDown();
      SetUp();
      Random::SetGlobalSeed(seed);
      UserItems::AddCredits(1000, false, false);
      Play(Level(std::vector<std::string>(pool.begin(), pool.begin() + c.answers)));
      for (int i = 0; i < 3; ++i) {
        auto s = board_->GetWordAnswers()[static_cast<size_t>(i)];
        for (int k = 0; k < s->CellCount(); ++k) s->BoardCell(k)->TryRestore(ShowType::Answer);
      }
      log_.clear();
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_BIG_HINT, 120);
      // Read straight after the dispatch, with no frame in between, so the hints must have been
      // reported within the call itself.
      const std::vector<std::string> hinted = Hinted();
      EXPECT_EQ(hinted.size(), 3u);
      for (const auto& w : hinted) {
        EXPECT_GE(SlotIndex(w), 3);
        EXPECT_LT(SlotIndex(w), c.limit);
      }
    }
  }
}

TEST_F(BoardHintsTest, BigHintOnOneCandidateWithOneHiddenLetterIsPaidInFull) {
  Play(Level({"ART", "STAR"}));
  Swipe("ART");
  auto slot = Slot("STAR");
  // Leaves only the R of STAR hidden. The big hint can reveal just that one letter and still costs
  // the full 120.
  for (int i = 0; i < 3; ++i) slot->BoardCell(i)->TryRestore(ShowType::Answer);
  const int coins = UserItems::GetCredits() + 500;
  UserItems::AddCredits(500, false, false);
  log_.clear();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_BIG_HINT, 120);
  EXPECT_EQ(Types("STAR"), "xxxx");
  EXPECT_EQ(Hinted(), (std::vector<std::string>{"STAR"}));
  EXPECT_EQ(UserItems::GetCredits(), coins - 120);
  // A big-hint item is spent before coins.
  UserItems::AddBigHints(1, false, false);
  const int before = UserItems::GetCredits();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_BIG_HINT, 120);
  EXPECT_EQ(UserItems::GetCredits(), before);
}

TEST_F(BoardHintsTest, BigHintCompletingTwoAnswersMatchesThemTogether) {
  Play(Level({"ART", "RAT", "STAR"}));
  Swipe("STAR");
  // Both words lack only their last letter, and STAR is already found, so one big hint completes
  // the whole level.
  for (const char* w : {"ART", "RAT"}) {
    auto s = Slot(w);
    s->BoardCell(0)->TryRestore(ShowType::Answer);
    s->BoardCell(1)->TryRestore(ShowType::Answer);
  }
  UserItems::AddCredits(500, false, false);
  log_.clear();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_BIG_HINT, 120);
  EXPECT_EQ(Count("answerMatched:ART,RAT"), 1);
  EXPECT_EQ(Count("answerMatched"), 1);
  EXPECT_EQ(Count("comboChanged"), 0);
  // The combo change must come between 1.2 and 1.4 seconds after the match, and once for both
  // words together.
  Seconds(1.2f);
  EXPECT_EQ(Count("comboChanged"), 0);
  Seconds(0.2f);
  EXPECT_EQ(Count("comboChanged"), 1);
  EXPECT_EQ(Count("gameWillFinish"), 1);
  EXPECT_EQ(Count("compliment"), 0);
}

TEST_F(BoardHintsTest, HammerRevealsEveryHiddenCellOfItsLetter) {
  Play(Level({"TOT", "ART"}));
  log_.clear();
  // T stands first and last in TOT and last in ART, so one call reveals three cells and reports
  // each of them.
  board_->ShowHammerHint('T', nullptr);
  EXPECT_EQ(Types("TOT"), "x.x");
  EXPECT_EQ(Types("ART"), "..x");
  EXPECT_EQ(Hinted().size(), 3u);
  EXPECT_TRUE(board_->IsThisLetterAllShown('T'));
  EXPECT_FALSE(board_->IsThisLetterAllShown('A'));
}

TEST_F(BoardHintsTest, CarHintAlternatesBetweenItsCandidates) {
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    Random::SetGlobalSeed(seed);
    Play(Level({"STARE", "TEARS"}));
    log_.clear();
    board_->ShowCarAction(1, 5);
    const std::vector<std::string> h = Hinted();
    ASSERT_EQ(h.size(), 5u);
    // Each pair of consecutive reveals must fall on different words, whichever word the seed
    // starts with.
    EXPECT_NE(h[0], h[1]);
    EXPECT_NE(h[2], h[3]);
    board_->ShowCarAction(2, 5);
    // The log was not cleared after the first call, so a total that is still five means that the
    // second call reported no reveal.
    EXPECT_EQ(Hinted().size(), 5u);
  }
}

TEST_F(BoardHintsTest, HintPaysNothingWhenThePriceIsZeroAndResetsTheRunOfMisses) {
  Play(Level({"ART", "STAR"}));
  Swipe("QQQ", 0.2f);
  Swipe("QQQ", 0.2f);
  const int coins = UserItems::GetCredits();
  Hint();
  EXPECT_EQ(UserItems::GetCredits(), coins);
  // The hint clears only the run of consecutive misses; the total for the level keeps both wrong
  // words.
  EXPECT_EQ(board_->comboMiss(), 0);
  EXPECT_EQ(board_->miss(), 2);
}

}  // namespace
}  // namespace qv::test
