// The board judging swiped words: repeats, wrong words, extra words, combos, compliments, the
// level score, the end of the level and the saved board across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/storage/save_queue.h"
#include "levels/play_stats_recorder.h"

namespace qv::test {
namespace {

class AnswerBoardTest : public BoardFixture {};

// Level of four answers; TAR and ARTS are dictionary words that are not answers, AT is one whose
// length no answer has.
const std::vector<std::string> kWords = {"ART", "RAT", "STAR", "TSAR"};

// One row of the table: act plays the swipes and check looks at the result. Both receive the
// fixture, because the table's lambdas capture nothing and need its board and log.
struct JudgeCase {
  const char* name;
  std::function<void(AnswerBoardTest&)> act;
  std::function<void(AnswerBoardTest&)> check;
};

TEST_F(AnswerBoardTest, JudgesEachKindOfWord) {
  // Checks the premise of the table. If AT or TAR were not in the dictionary, their cases would be
  // judged as unknown words and test something else.
  ASSERT_TRUE(WordDictionary::Instance().Exists("AT"));
  ASSERT_TRUE(WordDictionary::Instance().Exists("TAR"));
  const std::vector<JudgeCase> cases = {
      {"same answer twice is a repeat that drops the combo",
       [](AnswerBoardTest& t) {
         t.Swipe("ART");
         t.Swipe("RAT");
         // Clears the log so that only the third swipe is seen. That swipe is in lower case, so
         // the repeat must be recognised whatever the case of the letters.
         t.log_.clear();
         t.Swipe("art");
       },
       [](AnswerBoardTest& t) {
         EXPECT_EQ(t.Count("answerMatched"), 0);
         EXPECT_EQ(t.log_, (std::vector<std::string>{"recognize:1", "comboChanged:0"}));
         EXPECT_EQ(t.board_->Combo(), 0);
         EXPECT_EQ(t.board_->miss(), 0);
       }},
      {"an answer revealed by hints is a repeat",
       [](AnswerBoardTest& t) {
         // One hint for each of the three letters. The row becomes full without ART having been
         // swiped, and that must be enough to make the swipe a repeat.
         for (int i = 0; i < 3; ++i) {
           auto slot = t.Slot("ART");
           slot->ShowHint(false, 1, 0, 1);
         }
         t.Seconds(3);
         t.log_.clear();
         t.Swipe("ART");
       },
       [](AnswerBoardTest& t) {
         EXPECT_EQ(t.Count("answerMatched"), 0);
         EXPECT_EQ(t.Count("comboChanged:0"), 1);
       }},
      {"a one-letter swipe changes nothing", [](AnswerBoardTest& t) { t.Swipe("A"); },
       [](AnswerBoardTest& t) {
         EXPECT_EQ(t.log_, (std::vector<std::string>{"recognize:0"}));
         EXPECT_EQ(t.board_->miss(), 0);
         // The default of -1 tells a stored 0 from a key that was never written.
         EXPECT_EQ(PrefsStore::GetInt("coutinuation_error_count", -1), 0);
       }},
      {"a dictionary word of a length no answer has is wrong",
       [](AnswerBoardTest& t) { t.Swipe("AT"); },
       [](AnswerBoardTest& t) {
         // The number at the end of error_length_word is the length of the swiped word, 2 for AT.
         // The word counts as a miss although the dictionary knows it.
         EXPECT_EQ(t.log_, (std::vector<std::string>{"recognize:1", "wrong:1,1", "failed:AT",
                                                     "error_length_word:2"}));
         EXPECT_EQ(PrefsStore::GetInt("current_level_miss_count", 0), 1);
         EXPECT_TRUE(t.board_->GetWordAnswers().size() == 4);
       }},
      {"three wrong words then a right one give no compliment",
       [](AnswerBoardTest& t) {
         for (const char* w : {"QQQ", "XRT", "ZZZ"}) t.Swipe(w);
         t.Swipe("ART");
       },
       [](AnswerBoardTest& t) {
         EXPECT_EQ(t.Count("compliment"), 0);
         // Posted by the third miss in a row. The right word after it starts a combo of 1 and sets
         // the stored run of errors back to 0.
         EXPECT_EQ(t.Count("wrong:3,3"), 1);
         EXPECT_EQ(t.board_->Combo(), 1);
         EXPECT_EQ(PrefsStore::GetInt("coutinuation_error_count", -1), 0);
       }},
      {"an extra word found twice counts once",
       [](AnswerBoardTest& t) {
         t.Swipe("TAR");
         t.Swipe("TAR");
       },
       [](AnswerBoardTest& t) {
         // The first TAR is taken as an extra word and only the second is reported as a repeat.
         // Neither counts as a miss.
         EXPECT_EQ(t.Count("extraRepeat"), 1);
         EXPECT_EQ(t.board_->miss(), 0);
         const auto& extras = *BoardServices::Get().ExtraWords();
         EXPECT_EQ(extras, (std::vector<std::string>{"TAR"}));
         // The word was swiped in capitals and is looked up in small letters, so the store must
         // ignore case.
         EXPECT_TRUE(ExtraWordStore::Instance().Exists("tar"));
       }},
      {"combos two and three draw distinct compliments",
       [](AnswerBoardTest& t) {
         t.Swipe("ART");
         t.Swipe("RAT");
         t.Swipe("STAR");
       },
       [](AnswerBoardTest& t) {
         // Three answers in a row but two compliments: the first answer only brings the combo to
         // 1, which earns none.
         ASSERT_EQ(t.Count("compliment"), 2);
         std::vector<std::string> kinds;
         for (const auto& e : t.log_) {
           // Searching from position 0 only makes rfind a test for the start of the entry.
           if (e.rfind("compliment", 0) == 0) kinds.push_back(e);
         }
         EXPECT_NE(kinds[0], kinds[1]);
         EXPECT_EQ(t.board_->firstTypes().size(), 1u);
       }},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh board by hand. TearDown comes first because the framework has
    // already run SetUp, and the last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    Play(Level(kWords));
    // Starting a level may log events of its own, and several cases compare the whole log.
    log_.clear();
    c.act(*this);
    c.check(*this);
  }
}

TEST_F(AnswerBoardTest, LastAnswerMatchesThenFinishesAfterTheFlyIn) {
  Play(Level({"ART", "RAT"}));
  Swipe("ART");
  log_.clear();
  // Sent straight to the dispatcher instead of through Swipe, so that the test itself decides how
  // much time passes between the word and each look at the board.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, std::string("RAT"),
                                                  std::vector<int>{0, 1, 2});
  EXPECT_EQ(log_, (std::vector<std::string>{"recognize:1"}));
  // Matched once the preview's result has played; the row fills only when its letters land, so a
  // word checked during the fly-in still sees it open.
  Seconds(0.42f);
  EXPECT_EQ(log_, (std::vector<std::string>{"recognize:1", "answerMatched:RAT"}));
  EXPECT_EQ(Shown("RAT"), "...");
  EXPECT_FALSE(Slot("RAT")->IsShown());
  Seconds(1.5f);
  EXPECT_EQ(Shown("RAT"), "RAT");
  EXPECT_EQ(log_, (std::vector<std::string>{"recognize:1", "answerMatched:RAT", "compliment:0",
                                            "comboChanged:2", "gameWillFinish:0"}));
  // A finished level leaves no saved rows, so there is nothing to restore when the board is next
  // built.
  EXPECT_FALSE(BoardServices::Get().LoadRows().has_value());
  // The swipe that completes the board does not set the score.
  EXPECT_EQ(BoardServices::Get().Scores(), 0);
}

TEST_F(AnswerBoardTest, LevelScoreFactorFollowsStoredMisses) {
  struct Case {
    int misses;
    float factor;
  };
  for (const Case& c : {Case{2, 0.8f}, Case{3, 0.6f}, Case{9, 0.3f}}) {
    SCOPED_TRACE(c.misses);
    TearDown();
    SetUp();
    // Stored between SetUp and Play: the board has to find the misses when the level starts.
    PrefsStore::SetInt("current_level_miss_count", c.misses);
    Play(Level(kWords));
    // Leaves TSAR as the only open row; the four hints sent next fill its four letters.
    for (const char* w : {"ART", "RAT", "STAR"}) Swipe(w);
    // The last row filled by hints: the score is set 0.8 s after the reveal.
    for (int i = 0; i < 4; ++i)
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_HINT, 0);
    Seconds(3);
    // Ten points for each letter of the answers, 140 in all. Two misses give 0.8 * 140 = 112,
    // three give 84 and nine give 42.
    const int total = 10 * (3 + 3 + 4 + 4);
    EXPECT_EQ(BoardServices::Get().Scores(), static_cast<int>(c.factor * total));
    // The counter is put back to 0 at the end of the level, so the next one starts without old
    // misses.
    EXPECT_EQ(PrefsStore::GetInt("current_level_miss_count", -1), 0);
    EXPECT_EQ(Count("gameWillFinish"), 1);
  }
}

TEST_F(AnswerBoardTest, ProgressSurvivesARestartMidLevel) {
  auto level = LevelController::Instance().GetCurrentLevelInfo();
  ASSERT_NE(level, nullptr);
  Play(level);
  const std::string first = board_->GetWordAnswers().front()->word();
  Swipe(first);
  // Waits for the save to be written. Without it the file check and the restart could come before
  // the data is on disk.
  ASSERT_TRUE(SaveQueue::Flush());  // the board's save lands on the writer thread
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(DataFolder::Path()) / "lvlpgr.dat"));

  Restart();
  log_.clear();
  // The level is asked for again after the restart instead of reusing the old pointer, as a newly
  // started game would do.
  auto again = LevelController::Instance().GetCurrentLevelInfo();
  Play(again);
  EXPECT_EQ(Shown(first), first);
  // A restored answer is announced like a new match, and before anything else in the log.
  EXPECT_EQ(log_.front(), "answerMatched:" + first);
  // Starts at 1 because row 0 is the one found before the restart; the rest must come back closed.
  for (size_t i = 1; i < board_->GetWordAnswers().size(); ++i) {
    EXPECT_FALSE(board_->GetWordAnswers()[i]->IsShown());
  }
}

TEST_F(AnswerBoardTest, LevelOneAnswersEndTheLevel) {
  auto level = LevelController::Instance().GetCurrentLevelInfo();
  ASSERT_NE(level, nullptr);
  Play(level);
  for (const auto& [word, answer] : level->answerInfos()) Swipe(word);
  for (const auto& [word, answer] : level->answerInfos()) EXPECT_EQ(Shown(word), word);
  EXPECT_EQ(Count("gameWillFinish"), 1);
  EXPECT_EQ(Count("wrong"), 0);
}

TEST_F(AnswerBoardTest, MakeItNeedsFiveMissesInARow) {
  Play(Level(kWords));
  // The same wrong word counts as a miss each time, unlike a repeated answer or extra word. Four
  // are one short of the limit, and the fifth reaches it.
  for (int i = 0; i < 4; ++i) Swipe("QQQ", 0.2f);
  EXPECT_FALSE(board_->canShowMakeIt());
  Swipe("QQQ", 0.2f);
  EXPECT_TRUE(board_->canShowMakeIt());
}

}  // namespace
}  // namespace qv::test
