// The wheel game's rules on the real scene: the reel's scroll to each outcome, the puzzle's
// layout and start reveal, the keyboard's rows and disabled keys, the round clock's rounding and
// ticks, the stars of guesses, hints, solves and bankruptcy, and the robot's turn from a seeded
// configuration.
#include "events/wheel/wheel_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/scenes/scene_context.h"
#include "core/storage/prefs_store.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/round_countdown.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_keyboard.h"
#include "events/wheel/wheel_missions.h"
#include "events/wheel/wheel_operators.h"
#include "events/wheel/wheel_reel.h"
#include "game/wiring/wiring.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv {
namespace {

// ---- tables without a scene ----

TEST(WheelReel, ScrollsPastAtLeastTwentyRowsToEveryOutcome) {
  // Outcome index -> rows with the default 20 rows (20 mod 9 = 2).
  const int rows[9] = {26, 27, 19, 20, 21, 22, 23, 24, 25};
  // The count is the smallest one from 19 up for which (rows + 1) mod 9 equals the outcome's
  // index. Index 0 needs 27 and so 26 rows, index 1 needs 28 and so 27, while index 2 is met at
  // once by 20, hence 19.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(GameSpin::ScrollRows(i, 20), rows[i]) << "Star " << i + 1;
  // Whatever the start count, the landing row shows the outcome: the window's row is the
  // second cell from the bottom after `rows` recycles, labelled |rows + 1| mod 9.
  for (int minCount : {9, 12, 20, 31}) {
    // The start counts leave remainders 0, 3, 2 and 4 by 9, so the landing rule is tried from
    // different places in the cycle.
    for (int i = 0; i < 9; ++i) {
      const int r = GameSpin::ScrollRows(i, minCount);
      // The bound is minCount - 1 because the window shows the row after the last recycled one:
      // with 20, index 2 lands after exactly 19 rows.
      EXPECT_GE(r, minCount - 1);
      EXPECT_EQ(GameSpin::LabelAt(-(r + 1)).count, i + 1) << minCount << " " << i;
    }
  }
  // ScrollRows and LabelAt count by index, so the first nine entries must stay Star 1 to Star 9 in
  // this order. Moving one would make the reel stop on another label than the drawn one.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(GameSpin::spinConfigs()[static_cast<size_t>(i)].type, SpinItemType::Star);
    EXPECT_EQ(GameSpin::spinConfigs()[static_cast<size_t>(i)].count, i + 1);
  }
}

TEST(WheelPuzzle, CentresTheBlockOnItsLongestLineAndShowsAFifthOfTheLetters) {
  struct Case {
    std::vector<std::string> lines;
    int offset;
  };
  // The offset is (15 - longest line) / 2, rounded down: 13 letters give 1, 10 give 2 (5 / 2), 1
  // gives 7. With "ABC" above a ten-letter line the longer one decides, so both start at column 2
  // and not at 6.
  const Case cases[] = {
      {{"ABCDEFGHIJKLM"}, 1}, {{"ABCDEFGHIJ"}, 2}, {{"ABC", "ABCDEFGHIJ"}, 2}, {{"A"}, 7}};
  for (const Case& c : cases) {
    // Rows 0 and 3 are present without text, and a one-line case has no entry at all for row 2.
    // ColumnOffset has to accept both forms of an empty row.
    std::map<int, std::optional<std::string>> dic{{0, std::nullopt}, {3, std::nullopt}};
    for (size_t i = 0; i < c.lines.size(); ++i) dic[static_cast<int>(i) + 1] = c.lines[i];
    EXPECT_EQ(GamePanel::ColumnOffset(dic), c.offset) << c.lines.back();
  }
  // A fifth of the letters, rounded to the nearest whole: 12 / 5 = 2.4 shows 2 and 13 / 5 = 2.6
  // shows 3. Two letters give 0.4, so a very short phrase starts with nothing shown.
  const std::pair<int, int> reveal[] = {{2, 0},  {4, 1},  {10, 2}, {12, 2},
                                        {13, 3}, {17, 3}, {18, 4}};
  for (auto [letters, shown] : reveal) EXPECT_EQ(GamePanel::RevealCount(letters), shown) << letters;
}

TEST(WheelKeyboard, TwentyEightKeysInRowsOfTenNineAndNine) {
  const auto& keys = NormalKeyBoard::config();
  EXPECT_EQ(keys[0], "Q");
  EXPECT_EQ(keys[19], "");
  EXPECT_EQ(keys[27], "<-");
  // The pairs are the first and last position of each row: 0 to 9, 10 to 18 and 19 to 27. Position
  // 19 is the Pass key and 27 the Delete key, so the special keys frame the third row.
  const std::pair<int, int> rows[] = {{0, 0}, {9, 0}, {10, 1}, {18, 1}, {19, 2}, {27, 2}};
  for (auto [p, r] : rows) EXPECT_EQ(NormalKeyBoard::RowOf(p), r) << p;
  EXPECT_EQ(NormalKeyBoard::KindOf(""), KeyboardLetterType::Pass);
  EXPECT_EQ(NormalKeyBoard::KindOf("<-"), KeyboardLetterType::Delete);
  EXPECT_EQ(NormalKeyBoard::KindOf("E"), KeyboardLetterType::Normal);
}

TEST(WheelCountDown, RoundsTheSecondsLeftHalfToEven) {
  // The halves are exact in binary, so these are true ties: 2.5 goes down to 2 and 3.5 up to 4.
  // std::round would give 3 for 2.5 and 1 for 0.5, and the clock would show another second.
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0},   {1.5f, 2},
                                         {2.4f, 2}, {2.6f, 3}, {29.5f, 30}, {0, 0}};
  for (auto [left, whole] : cases)
    EXPECT_EQ(GameCountDownController::RoundHalfEven(left), whole) << left;
}

// ---- the real scene ----

constexpr const char* kPhrase = "ALLEY CAT";

// Plays on the built scene with a fixed phrase, a fixed seed and a known balance. The tests still
// read from the board which letters are hidden, so they do not rely on what the seed happens to
// reveal.
class WheelSceneFixture : public ::testing::Test {
 protected:
  // The managers are reset before OverrideAssets, because a later reset would drop the overridden
  // level. The seed is set before any game is built, so the reveal and the cell scores come from
  // the same sequence on each run.
  void SetUp() override {
    Engine::Reset();
    InstallTweenHooks();
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    WheelManager::ResetInstance();
    WheelMissionManager::ResetInstance();
    InstallAllPorts();
    Random::SetGlobalSeed(7);
    Screen::SetSize(1080, 1920);
    // The first-level guides belong to the first game of an installation; these games skip them.
    PrefsStore::SetBool("boggleGuide_guess", true);
    PrefsStore::SetBool("boggleGuide_solve", true);
    // The table holds a single level, so each game gets kPhrase.
    WheelManager::Instance().OverrideAssets(
        std::string(R"({"levels":[{"id":1,"text":")") + kPhrase + R"(","guide":"Animals"}]})",
        std::nullopt, std::nullopt);
    // Adds the difference to 1000, whatever the starting balance is: from 200 it adds 800. Prices
    // are then checked as changes from a known sum.
    UserItems::AddCredits(1000 - UserItems::GetCredits(), false, false);
  }
  // One test also calls this by hand between its cases, so it must leave a state from which SetUp
  // can run again.
  void TearDown() override {
    Engine::Reset();
    WheelManager::ResetInstance();
    WheelMissionManager::ResetInstance();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  static void Seconds(float s) {
    for (float t = 0; t < s; t += 0.05f) Engine::Get().Step(0.05f);
  }

  // Builds the scene and plays the loading steps by hand, in order: context, WillLoad, DidLoad,
  // then four seconds for the opening to finish. It returns null when no controller came up, so
  // each caller asserts on the result first.
  WheelGameController* Enter() {
    WheelGameController::Register();
    {
      // The inner block ends the build scope before the first frame runs.
      BuildScope scope;
      WheelGameController::BuildScene();
    }
    Engine::Get().Step(0.02f);
    WheelGameController* c = WheelGameController::Instance();
    if (!c) return nullptr;
    auto user = std::make_shared<WheelPlayerInfo>();
    auto robot = std::make_shared<WheelPlayerInfo>();
    robot->userName = "Robo";
    // The context carries both players and has to be in place before the two load calls.
    c->SetContext(std::make_shared<WheelGameContext>("Home", user, robot));
    c->WillLoad();
    c->DidLoad();
    Seconds(4);
    return c;
  }

  // Collects the cells still to be guessed, in board order; an empty letter selects every one. The
  // solve tests type the answers in this order.
  static std::vector<LetterItem*> Hidden(const WheelGameController& c, const std::string& letter) {
    std::vector<LetterItem*> out;
    for (LetterItem* cell : c.gamePanel->Cells()) {
      if (cell->status == LetterGridStatus::EMPTY && (letter.empty() || cell->Answer == letter)) {
        out.push_back(cell);
      }
    }
    return out;
  }

  // Goes through the keyboard panel's current keyBoard, so the tests call it after OnSpinClick or
  // OnClickSolve has opened one.
  static KeyboardLetter* Key(const WheelGameController& c, const std::string& text) {
    return c.keyboardPanel->keyBoard->Key(text);
  }

  test::TempFolder data_;
};

TEST_F(WheelSceneFixture, ThePhraseIsLaidOutCentredWithAFifthShownAndEveryHiddenCellScored) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Normal);
  std::string row1;
  int shown = 0, hidden = 0;
  for (LetterItem* cell : c->gamePanel->Cells()) {
    // The board has 15 columns, so GridId / 15 is the row and row 1 holds ids 15 to 29. The blank
    // between the words is a disabled cell, which is why the row reads without a space.
    if (cell->GridId / 15 == 1 && cell->status != LetterGridStatus::DISABLE) row1 += cell->Answer;
    if (cell->status == LetterGridStatus::FINISH) ++shown;
    if (cell->status == LetterGridStatus::EMPTY) {
      ++hidden;
      EXPECT_GE(cell->Score, 1);
      EXPECT_LE(cell->Score, 9);
    }
    // A single line of text lies in row 1, so the cells of the other rows must take no letter.
    if (cell->GridId / 15 != 1) {
      EXPECT_EQ(cell->status, LetterGridStatus::DISABLE);
    }
  }
  EXPECT_EQ(row1, "ALLEYCAT");
  // 8 letters: 1.6 rounds to 2; the block starts at column (15 - 9) / 2 = 3.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(hidden, 6);
  // Row 1 starts at index 15. ALLEY takes 18 to 22, the blank is 23 and CAT takes 24 to 26.
  EXPECT_EQ(c->gamePanel->Cells()[15 + 3]->Answer, "A");
  EXPECT_EQ(c->gamePanel->Cells()[15 + 8]->status, LetterGridStatus::DISABLE);  // the blank
}

TEST_F(WheelSceneFixture, AGuessedConsonantPaysItsCellsScoresAndDisablesItsKey) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  // The two letters shown at the start are drawn at random. Should they be both Ls, T is still
  // hidden, so there is a consonant left to guess.
  std::string letter = "L";
  if (Hidden(*c, "L").empty()) letter = Hidden(*c, "T").empty() ? "C" : "T";
  std::vector<LetterItem*> cells = Hidden(*c, letter);
  ASSERT_FALSE(cells.empty());
  // Summed before the guess, while the cells are still hidden. Two hidden Ls scored 3 and 5 would
  // pay 8.
  int sum = 0;
  for (LetterItem* cell : cells) sum += cell->Score;
  c->OnSpinClick();
  Seconds(1);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Guess);
  ASSERT_NE(Key(*c, letter), nullptr);
  EXPECT_FALSE(Key(*c, "<-")->IsEnabled());  // guess mode: no delete
  EXPECT_TRUE(Key(*c, "")->IsEnabled());
  Key(*c, letter)->OnClickEvent();
  // False means the letter has been called; the entry changes at the press, before the reveal has
  // played.
  EXPECT_FALSE(c->LetterStatusDic[letter]);
  // The first press ends the guess, so this one must neither call B nor use up its key.
  Key(*c, "B")->OnClickEvent();  // locked after the first press
  EXPECT_TRUE(c->LetterStatusDic["B"]);
  Seconds(10);
  EXPECT_EQ(c->Player->StarCount(), sum);
  for (LetterItem* cell : cells) EXPECT_EQ(cell->status, LetterGridStatus::FINISH);
  // The turn went to the robot; the next keyboard keeps the letter's key disabled.
  c->OnSpinClick();
  Seconds(1);
  EXPECT_FALSE(Key(*c, letter)->IsEnabled());
  EXPECT_TRUE(Key(*c, "B")->IsEnabled());
}

TEST_F(WheelSceneFixture, AnAbsentConsonantEarnsNothingAndHandsTheTurnToTheRobot) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->OnSpinClick();
  Seconds(1);
  // Z is not in the phrase. The guess is still spent: no stars, and the turn moves on.
  Key(*c, "Z")->OnClickEvent();
  Seconds(4);
  EXPECT_EQ(c->Player->StarCount(), 0);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Pass);
  EXPECT_TRUE(c->IsAiWork);
}

TEST_F(WheelSceneFixture, TypingEveryHiddenLetterRightWinsWithTheTypedCellsScores) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->OnClickSolve();
  Seconds(1.5f);
  // Delete works when solving, where several letters are typed, but not in guess mode, where one
  // press decides.
  EXPECT_TRUE(Key(*c, "<-")->IsEnabled());
  std::vector<LetterItem*> hidden = Hidden(*c, "");
  int sum = 0;
  for (LetterItem* cell : hidden) sum += cell->Score;
  // One wrong letter and a delete first: the solve button comes and goes.
  for (size_t i = 0; i < hidden.size(); ++i) {
    // Each key fills the next hidden cell. The last one gets Q, which is not in the phrase, so the
    // board is full but wrong.
    Key(*c, i + 1 == hidden.size() ? "Q" : hidden[i]->Answer)->OnClickEvent();
  }
  // The button appears once every cell is filled, right or wrong, so it does not give the answer
  // away.
  EXPECT_TRUE(c->keyboardPanel->solveBtn->gameObject()->activeSelf());
  Key(*c, "<-")->OnClickEvent();
  EXPECT_FALSE(c->keyboardPanel->solveBtn->gameObject()->activeSelf());
  Key(*c, hidden.back()->Answer)->OnClickEvent();
  // Taking back the wrong letter leaves no trace: the score is the sum over the originally hidden
  // cells.
  EXPECT_EQ(c->keyboardPanel->Score, sum);
  c->keyboardPanel->OnSolveClickEvent();
  // The game is over at once, while the stars need the following seconds to reach the player.
  EXPECT_TRUE(c->isGameOver);
  Seconds(3);
  EXPECT_EQ(c->Player->StarCount(), sum);
  // A win is recorded as "1"; the robot's win further down records "0".
  EXPECT_EQ(PrefsStore::GetString(WheelManager::kWinRecordKey, ""), "1");
}

TEST_F(WheelSceneFixture, AWrongSolveClearsTheTypedLettersAndGivesTheRobotTheTurn) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->OnClickSolve();
  Seconds(1.5f);
  std::vector<LetterItem*> hidden = Hidden(*c, "");
  for (size_t i = 0; i < hidden.size(); ++i) Key(*c, "Q")->OnClickEvent();
  c->keyboardPanel->OnSolveClickEvent();
  EXPECT_FALSE(c->isGameOver);
  // The typed letters go in the same call, before any frame runs, and the cells can be guessed
  // again.
  for (LetterItem* cell : hidden) EXPECT_EQ(cell->status, LetterGridStatus::EMPTY);
  Seconds(3.6f);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Pass);
}

TEST_F(WheelSceneFixture, AHintRevealsOneLetterEverywhereForAStarEachAndCostsItsPrice) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  const int before = UserItems::GetCredits();
  const int emptyBefore = c->gamePanel->GetEmptyCount();
  c->HintEnter();
  EXPECT_EQ(UserItems::GetCredits(), before - WheelManager::Instance().HintPrice());
  // A hint opens every hidden cell of one letter and pays one star per cell, whatever the cells'
  // scores: two hidden Ls bring 2 stars. The price is taken once and the turn stays with the
  // player.
  const int taken = emptyBefore - c->gamePanel->GetEmptyCount();
  EXPECT_GE(taken, 1);
  EXPECT_EQ(c->Player->StarCount(), taken);
  Seconds(4);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Normal);
  EXPECT_EQ(c->hintCount, 1);
}

TEST_F(WheelSceneFixture, BankruptClearsThePlayersStarsAndEndsTheTurn) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->Player->AddStarCount(12, true);
  // The result is handed in directly, so no draw or reel run is needed. Stars and turn must change
  // within this call, as no frame follows.
  c->OnSpinResult(SpinItem(SpinItemType::Bankrupt, 0));
  EXPECT_EQ(c->Player->StarCount(), 0);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Pass);
}

TEST_F(WheelSceneFixture, TheReelStopsOnTheDrawnStarsAndOpensTheKeyboardWithThem) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->OnSpinButton();
  Seconds(7);
  GameSpin* spin = c->spinPanel->gameSpin.get();
  const int drawn = spin->spinResult.count;
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 9);
  // The strip moves down by one cell height plus spacing per row. A drawn 3 is index 2 and so 19
  // rows; the half unit allows for float error.
  EXPECT_NEAR(
      spin->StripY(),
      -(spin->cellSize.y + spin->spacing) * static_cast<float>(GameSpin::ScrollRows(drawn - 1, 20)),
      0.5f);
  ASSERT_NE(c->keyboardPanel->panelContext, nullptr);
  // The keyboard must get the same count the reel stopped on.
  EXPECT_EQ(c->keyboardPanel->panelContext->star, drawn);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Guess);
}

TEST_F(WheelSceneFixture, ASureRobotCallsALetterOfThePhraseWinsItsStarsAndPassesBack) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  AIController* robot = c->AIList.front().get();
  // The robot must pick a letter of the phrase and must not try to solve, so the turn is a plain
  // guess.
  robot->AiConfigInfo.ForceLetterRight = 1;
  robot->AiConfigInfo.StartSolveRate = 0;
  // Letters shown at the start count as called, so the phrase's letters left are hidden ones.
  for (const std::string& l : WheelManager::Alphabet) {
    // Letters absent from the phrase have no hidden cell either, so B and Z are crossed off along
    // with the revealed ones. Whatever remains callable is certain to open a cell.
    if (Hidden(*c, l).empty()) c->LetterStatusDic[l] = false;
  }
  const int emptyBefore = c->gamePanel->GetEmptyCount();
  c->OnClickPass();
  EXPECT_EQ(c->operationMode, WheelOperationMode::Pass);
  Seconds(25);
  // One seat: its pass gives the turn back to the player.
  EXPECT_EQ(c->operationMode, WheelOperationMode::Normal);
  EXPECT_LT(c->gamePanel->GetEmptyCount(), emptyBefore);
  EXPECT_GT(robot->StarCount(), 0);
  EXPECT_EQ(c->roundIndex, 2);
}

TEST_F(WheelSceneFixture, ABoughtVowelCostsCoinsEarnsNoStarsAndKeepsTheTurnOnceCalledItIsNotSold) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  // E occurs once and A twice. If E is already shown, one of the two revealed cells is used up and
  // at least one A is still hidden.
  const std::string vowel = Hidden(*c, "E").empty() ? "A" : "E";
  const int price = WheelManager::Instance().GetVowelPrice(vowel);
  const int coins = UserItems::GetCredits();
  c->OnClickVowel();
  Seconds(0.5f);
  VowelLetter* button = nullptr;
  for (VowelLetter* v : c->vowelPanel->gameObject()->GetComponentsInChildren<VowelLetter>()) {
    if (v->letter == vowel) button = v;
  }
  ASSERT_NE(button, nullptr);
  button->OnClick();
  // The price is taken and the vowel marked as called at the click, before the reveal has run.
  EXPECT_EQ(UserItems::GetCredits(), coins - price);
  EXPECT_FALSE(c->LetterStatusDic[vowel]);
  Seconds(5);
  EXPECT_EQ(c->Player->StarCount(), 0);
  EXPECT_TRUE(Hidden(*c, vowel).empty());
  EXPECT_EQ(c->operationMode, WheelOperationMode::Normal) << "a found vowel keeps the turn";
  EXPECT_TRUE(c->countDown->isCountDown);
  // Called once, the vowel is not sold again.
  button->button->SetInteractable(true);
  button->OnClick();
  EXPECT_EQ(UserItems::GetCredits(), coins - price);
}

TEST_F(WheelSceneFixture, ARobotSolveEndsTheGameWhenRightAndPassesWhenWrong) {
  struct Case {
    float correct;
    bool gameOver;
  };
  for (const Case& k : {Case{0, false}, Case{1, true}}) {
    // SetUp has already run for this test, so each case clears that state first and starts a new
    // game with fresh managers.
    TearDown();
    SetUp();
    WheelGameController* c = Enter();
    ASSERT_NE(c, nullptr);
    AIController* robot = c->AIList.front().get();
    // Both rates lie above 1, so no draw can keep the robot from solving; CorrectSolveRate alone
    // then decides between the two cases.
    robot->AiConfigInfo.StartSolveRate = 1.1f;
    robot->AiConfigInfo.SelectSolveRate = 1.1f;
    robot->AiConfigInfo.CorrectSolveRate = k.correct;
    c->OnClickPass();
    Seconds(25);
    EXPECT_EQ(c->isGameOver, k.gameOver) << k.correct;
    if (k.gameOver) {
      EXPECT_EQ(c->gamePanel->GetEmptyCount(), 0);
      EXPECT_GT(robot->StarCount(), 0);
      // The record is kept from the player's side, so the robot's win is stored as "0".
      EXPECT_EQ(PrefsStore::GetString(WheelManager::kWinRecordKey, ""), "0");
    } else {
      // A wrong answer leaves the hidden cells hidden and gives the turn back.
      EXPECT_GT(c->gamePanel->GetEmptyCount(), 0);
      EXPECT_EQ(c->operationMode, WheelOperationMode::Normal);
    }
  }
}

TEST_F(WheelSceneFixture, AHintWithNothingHiddenCostsNothing) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  // Finishes the cells directly, without a solve, so the game is still running but has nothing
  // left for a hint to open.
  for (LetterItem* cell : Hidden(*c, "")) cell->ChangeStatus(LetterGridStatus::FINISH);
  const int coins = UserItems::GetCredits();
  c->HintEnter();
  // The check for hidden letters must come before the payment, and the hint must not count as
  // used.
  EXPECT_EQ(UserItems::GetCredits(), coins);
  EXPECT_EQ(c->hintCount, 0);
}

TEST_F(WheelSceneFixture, TheBackKeyDoesNothingDuringTheRobotsTurn) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->OnClickPass();
  // Pressed right after the pass, with no frame between, so the turn's mode alone has to block the
  // pause dialog.
  c->OnEscape();
  EXPECT_FALSE(DialogManager::IsDialogShowing("WheelPauseDialog"));
}

TEST_F(WheelSceneFixture, TheThinkClockRunsOutIntoTheRobotsTurn) {
  WheelGameController* c = Enter();
  ASSERT_NE(c, nullptr);
  // The clock is already running when Enter() returns, without a first move by the player.
  EXPECT_TRUE(c->countDown->isCountDown);
  // The player does nothing for 34.5 s, long enough for the clock to expire and for the handover
  // that follows it.
  Seconds(31 + 3.5f);
  EXPECT_EQ(c->operationMode, WheelOperationMode::Pass);
}

}  // namespace
}  // namespace qv
