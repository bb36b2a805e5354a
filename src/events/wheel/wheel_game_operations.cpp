// The player's operations on the wheel game: a guess with or without a spin, a bought vowel, a
// solve, a pass and a bought hint.
#include <algorithm>
#include <memory>

#include "core/player/user_items.h"
#include "economy/small_economy_dialogs.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_game.h"
#include "events/wheel/wheel_keyboard.h"
#include "events/wheel/wheel_operators.h"
#include "events/wheel/wheel_reel.h"
#include "services/analytics/behavior_log.h"
#include "services/analytics/conversion_event_trigger.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/fx/diamond_move_path.h"
#include "ui/fx/star_animation.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Turns the player's taps and the reel's result into a mode, a clock, an open panel or a change of
// turn. Whatever opens the reel, the keyboard or the vowel panel also hides the operation buttons.
// A spin goes from OnSpinButton through OnSpinResult to the keyboard or to the robots' turn. A
// hint has two halves: HintEnter saves the mode, takes the price and starts the star flights, and
// HintExit puts the mode back after the last one. The callbacks hold Refs and test them, because
// an object may be gone when they run.
std::shared_ptr<KeyboardPanelContext> KeyboardContext(const WheelGameController& c, bool solve,
                                                      int star) {
  auto ctx = std::make_shared<KeyboardPanelContext>();
  ctx->isSolve = solve;
  ctx->star = star;
  ctx->selectedLetters = c.UsedLetters();
  return ctx;
}

}  // namespace

void WheelGameController::OnSpinButton() {
  if (Button* b = spinBtn.get()) b->SetInteractable(false);
  HideOperationButtons(false);
  if (GamePanel* p = gamePanel.get()) p->SetMode(KeyboardMode::Normal);
  ShowPlayPanel(spinPanel.get(), nullptr);
}

// A guess without a spin: the stake given to the keyboard is 0 and the reel is never shown. The
// clock starts again at kGuessTime.
void WheelGameController::OnSpinClick() {
  operationMode = WheelOperationMode::Guess;
  StartGuessCountDown();
  if (GamePanel* p = gamePanel.get()) p->SetMode(KeyboardMode::Normal);
  auto ctx = KeyboardContext(*this, false, 0);
  if (Button* b = spinBtn.get()) b->SetInteractable(false);
  ShowPlayPanel(keyboardPanel.get(), ctx);
  HideOperationButtons(false);
}

void WheelGameController::OnSpinResult(const SpinItem& result) {
  // A copy, because the hint case has to clear the count before the keyboard reads it as the
  // stake.
  SpinItem outcome = result;
  switch (outcome.type) {
    case SpinItemType::Star:
      OpenKeyBoard(outcome);
      break;
    case SpinItemType::Hint:
      outcome.count = 0;
      // The keyboard must open before the hint. OpenKeyBoard sets the mode to Guess, HintEnter
      // saves that mode, and HintExit then takes its Guess branch and updates the keys.
      OpenKeyBoard(outcome);
      HintEnter();
      break;
    case SpinItemType::Bankrupt:
      if (PlayerController* p = Player.get()) p->Bankrupt();
      outcome.count = 0;
      NextRound(true, true);
      break;
    case SpinItemType::Pass:
      NextRound(true, true);
      break;
  }
}

// Carries the reel's star count to the keyboard as the stake, so an outcome of 5 opens it with
// star = 5.
void WheelGameController::OpenKeyBoard(const SpinItem& outcome) {
  operationMode = WheelOperationMode::Guess;
  StartThinkCountDown();
  if (GamePanel* p = gamePanel.get()) p->SetMode(KeyboardMode::Normal);
  ShowPlayPanel(keyboardPanel.get(), KeyboardContext(*this, false, outcome.count));
  HideOperationButtons(false);
}

void WheelGameController::OnClickVowel() {
  if (GamePanel* p = gamePanel.get()) p->SetMode(KeyboardMode::Normal);
  ShowPlayPanel(vowelPanel.get(), nullptr);
  HideOperationButtons(false);
}

void WheelGameController::OnClickVowelCancel() {
  ShowOperationButtons();
  if (PlayPanel* v = vowelPanel.get()) v->Disable();
}

void WheelGameController::OnClickSolve() {
  GamePanel* panel = gamePanel.get();
  // Every letter found already: nothing is left to type, the phrase is complete.
  if (panel && panel->GetEmptyCount() == 0) {
    panel->CheckGuessHintWin();
    return;
  }
  // The mode is set before the panels change, so a hint bought while typing saves Solve and
  // returns to it.
  operationMode = WheelOperationMode::Solve;
  if (panel) panel->SetMode(KeyboardMode::Solve);
  ShowPlayPanel(keyboardPanel.get(), KeyboardContext(*this, true, 0));
  HideOperationButtons(false);
  // The clock that is running is stopped first; the solve then gets its own full kSolveTime.
  StopGameCountDown();
  StartSolveCountDown();
}

void WheelGameController::OnClickPass() { NextRound(true, true); }

// Both early checks, too few credits and no empty cell, return before the mode is saved or a price
// is taken, so a refused hint leaves the puzzle as it was.
void WheelGameController::HintEnter() {
  const int price = WheelManager::Instance().HintPrice();
  const Ref<WheelGameController> self(this);
  if (UserItems::GetCredits() < price) {
    StopGameCountDown();
    auto resume = [self] {
      if (self) self->ResumeCountDown();
    };
    // The same resume callback goes to the shop's context and to this dialog, since the clock was
    // stopped above and has to be restarted from either of them.
    LackCoinsDialog::ShowDialog(
        [resume] {
          DialogManager::ShowDialog(DialogNames::Shop,
                                    std::make_shared<ShopDialogContext>(6, 9, resume),
                                    DialogShowMode::kStack);
        },
        resume);
    BehaviorLog::recordUserBehavior("wheelFortune_hintShop", std::string_view{});
    return;
  }
  GamePanel* panel = gamePanel.get();
  if (!panel) return;
  std::vector<LetterItem*> candidates;
  for (LetterItem* cell : panel->Cells()) {
    if (cell->status == LetterGridStatus::EMPTY) candidates.push_back(cell);
  }
  if (candidates.empty()) return;
  tempOperationMode = operationMode;
  operationMode = WheelOperationMode::Hint;
  if (PlayPanel* h = hintPanel.get()) h->Show();
  UserItems::AddCredits(-price, true, true);
  ++hintCount;
  ConversionActionLog::LogHintCount();
  BehaviorLog::recordUserBehavior("wheelFortune_useHint", "hintCount_" + std::to_string(hintCount));
  Random& rnd = Random::Global();
  // Shuffles from the back. Range must exclude its upper bound: on the first pass i equals the
  // size, and index i would lie past the end.
  for (size_t i = candidates.size(); i > 1; --i) {
    std::swap(candidates[i - 1],
              candidates[static_cast<size_t>(rnd.Range(0, static_cast<int>(i)))]);
  }
  // The letter is drawn by cell, not by letter: one that fills 3 of 5 empty cells is picked with a
  // chance of 3 in 5.
  const std::string letter = candidates.front()->Answer;
  LetterStatusDic[letter] = false;
  std::vector<LetterItem*> targets;
  // One price uncovers the letter in every empty cell that holds it. With three such cells, three
  // stars fly and AddStarCount runs three times.
  for (LetterItem* c : candidates) {
    if (c->Answer == letter) targets.push_back(c);
  }
  SceneObject* canvas = canvasRect.get();
  for (size_t i = 0; i < targets.size(); ++i) {
    LetterItem* target = targets[i];
    // Leaving EMPTY at once keeps the cell out of the candidates while its star is still in the
    // air.
    target->ChangeStatus(LetterGridStatus::PRE_FINISH);
    if (PlayerController* p = Player.get()) p->AddStarCount(1, false);
    SceneObject* star =
        UiKit::Picture(canvas ? canvas : gameObject(), "HintStar", "Sprites/star", {90, 90})
            ->gameObject();
    // The star has to be moved to its start before its position is read as the beginning of the
    // path.
    if (SceneObject* start = hintStartPos.get())
      star->transform().SetPosition(start->transform().position());
    const Ref<SceneObject> effect(star);
    const Ref<LetterItem> cell(target);
    const bool last = i + 1 == targets.size();
    const Vector3 from = star->transform().position();
    const Vector3 to = target->transform().position();
    star->transform().SetPosition(from);
    Sequence s = Sequence::Create();
    s.Append(DOPath(star->transform(),
                    DiamondMovePath::GetDiamondMovePath(from, to, DiamondPathStyle::Circle), 1,
                    PathType::kLinear, 10));
    // The star leaves fast and slows down over the rest of its way.
    s.SetTimeScale(5);
    // At five times the speed the first 0.3 of the sequence lasts 0.06 seconds; the remaining 0.7
    // of the flight runs at normal speed.
    s.InsertCallback(0.3f, [s]() mutable { s.SetTimeScale(1); });
    s.AppendCallback([self, effect, cell] {
      if (effect) SceneObject::Destroy(effect.get());
      if (!cell) return;
      SoundHelper::PlaySound(SoundNames::HINT_WORD_SHOW, 1);
      const Ref<LetterItem> c(cell);
      cell->ShowAnswer(
          true, 0,
          [self, c] {
            if (!self || !c) return;
            PlayerController* p = self->Player.get();
            SceneObject* cv = self->canvasRect.get();
            const Vector3 to =
                p ? WheelGameController::SeatStarPosition(p) : c->transform().position();
            const Ref<PlayerController> seat(p);
            StarAnimation::Show(
                cv ? &cv->transform() : &self->transform(), c->Score, c->transform().position(), to,
                [seat] {
                  if (seat) seat->Refresh();
                },
                nullptr);
          },
          false);
    });
    // Only the last star ends the hint, one second after its flight, so HintExit runs once however
    // many cells are uncovered.
    if (last) {
      s.AppendInterval(1);
      s.AppendCallback([self, letter] {
        if (self) self->HintExit(letter);
      });
    }
    LinkTo(s, *this);
  }
  // The cast gives null for any other operator, so this reaches the board only while a solution is
  // being typed.
  if (auto* solve = dynamic_cast<SolveInputOperator*>(panel->inputOperator.get()))
    solve->UpdateHint(letter);
}

// The saved mode must be restored before the switch, which chooses by it. While solving, the
// hinted letter only goes to the input operator; in the other modes the board is checked for a
// win, as the hint may have filled its last cell.
void WheelGameController::HintExit(const std::string& letter) {
  operationMode = tempOperationMode;
  GamePanel* panel = gamePanel.get();
  switch (operationMode) {
    case WheelOperationMode::Guess:
      if (KeyboardPanel* k = keyboardPanel.get()) k->UpdateKeyBoard();
      if (panel) panel->CheckGuessHintWin();
      break;
    case WheelOperationMode::Solve:
      if (panel) {
        if (auto* solve = dynamic_cast<SolveInputOperator*>(panel->inputOperator.get()))
          solve->UpdateHint(letter);
      }
      break;
    default:
      if (panel) panel->CheckGuessHintWin();
      break;
  }
  if (PlayPanel* h = hintPanel.get()) h->Disable();
}

}  // namespace qv
