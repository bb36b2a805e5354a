/*
 * Turns letter presses into changes on the puzzle's cells. The guess operator looks up the empty
 * cells that hide the letter, reports the count in a dialog and reveals them from its callback,
 * which also decides whether the turn moves on. The solve operator works with two stacks,
 * pendingCells and filledCells, and moves one cell between them per typed or deleted letter. The
 * vowel classes sell a vowel for credits and announce the purchase through ClickVowelLetter.
 */
#include "events/wheel/wheel_operators.h"

#include <algorithm>
#include <memory>

#include "core/player/user_items.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "events/wheel/check_letter_dialog.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_game.h"
#include "events/wheel/wheel_keyboard.h"
#include "events/wheel/wheel_records.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/fx/star_animation.h"

namespace qv {

// Only cells still EMPTY count, so one already revealed or typed into is not found again.
std::vector<Ref<LetterItem>> InputOperator::Matches(const std::string& letter) const {
  std::vector<Ref<LetterItem>> out;
  for (const Ref<LetterItem>& c : letterItems) {
    LetterItem* cell = c.get();
    if (cell && cell->status == LetterGridStatus::EMPTY && cell->Answer == letter) out.push_back(c);
  }
  return out;
}

// ---- guess ----

void GuessInputOperator::CheckNormalLetter(const std::string& letter, int star) {
  std::vector<Ref<LetterItem>> matches = Matches(letter);
  const int n = static_cast<int>(matches.size());
  // The dialog shows the total for all matches: 3 cells at 200 stars make 600. The callback
  // captures the matches by value and not the operator, so it does not depend on the operator
  // still existing.
  CheckLetterDialog::ShowDialog(letter, n, star * n, [matches] {
    WheelGameController* c = WheelGameController::Instance();
    if (!c) return;
    // A miss has nothing to reveal and goes straight to the next round.
    if (matches.empty()) {
      c->NextRound(true, true);
      return;
    }
    // The star flights share this counter, so only the last to finish ends the turn. With 3
    // matches the first two bring it to 2 and 1 and return, and the third reaches 0.
    auto remaining = std::make_shared<int>(static_cast<int>(matches.size()));
    for (size_t i = 0; i < matches.size(); ++i) {
      LetterItem* cell = matches[i].get();
      if (!cell) continue;
      const Ref<LetterItem> target(cell);
      cell->ShowAnswer(
          true, static_cast<int>(i),
          [target, remaining] {
            // Reveal and flight both end later, so the controller and the cell are looked up
            // afresh at each step.
            WheelGameController* ctl = WheelGameController::Instance();
            if (!ctl || !target) return;
            auto done = [remaining] {
              if (--*remaining > 0) return;
              WheelGameController* g = WheelGameController::Instance();
              if (!g) return;
              g->StartGuessCountDown();
              g->DisablePlayPanel();
              g->ChangeToPass();
              g->NextRound(true, true);
            };
            ctl->FlyStarsToPlayer(*target, target->Score, done);
          },
          false);
    }
  });
  if (checkAnswer) checkAnswer();
}

void GuessInputOperator::CheckVowelLetter(const std::string& letter) {
  std::vector<Ref<LetterItem>> matches = Matches(letter);
  const int n = static_cast<int>(matches.size());
  // A vowel is worth no stars, so the dialog gets 0 and nothing flies to the player.
  CheckLetterDialog::ShowDialog(letter, n, 0, [matches] {
    WheelGameController* c = WheelGameController::Instance();
    if (!c) return;
    if (matches.empty()) {
      c->NextRound(true, true);
      return;
    }
    // Unlike a consonant, a vowel that hits does not call NextRound: the cells open, the panel
    // closes and the guess countdown starts again. Only a miss moves the round on.
    for (size_t i = 0; i < matches.size(); ++i) {
      if (LetterItem* cell = matches[i].get())
        cell->ShowAnswer(true, static_cast<int>(i), nullptr, false);
    }
    c->DisablePlayPanel();
    c->StartGuessCountDown();
  });
  if (checkAnswer) checkAnswer();
}

// ---- solve ----

SolveInputOperator::SolveInputOperator(std::vector<Ref<LetterItem>> cells,
                                       std::function<void()> check)
    : InputOperator(std::move(cells), std::move(check)) {
  // Collected in reverse so that back() is the first empty cell in reading order and filling is a
  // cheap pop. Empty cells 0, 1, 2 are stored as 2, 1, 0.
  for (auto it = letterItems.rbegin(); it != letterItems.rend(); ++it) {
    LetterItem* cell = it->get();
    if (cell && cell->status == LetterGridStatus::EMPTY) pendingCells.push_back(*it);
  }
  if (!pendingCells.empty()) {
    if (LetterItem* top = pendingCells.back().get()) top->ShowCursor();
  }
}

// Summed anew from the filled cells each time, so typing and deleting cannot make the total drift.
int SolveInputOperator::FilledScore() const {
  int sum = 0;
  for (const Ref<LetterItem>& c : filledCells) {
    if (LetterItem* cell = c.get()) sum += cell->Score;
  }
  return sum;
}

static void UpdateKeyboardScore(int score) {
  WheelGameController* c = WheelGameController::Instance();
  if (!c) return;
  if (KeyboardPanel* k = c->keyboardPanel.get()) k->UpdateSolveScore(score);
}

void SolveInputOperator::CheckNormalLetter(const std::string& letter, int /*star*/) {
  // With every cell filled, further letters are ignored until one is deleted.
  if (pendingCells.empty()) return;
  Ref<LetterItem> top = pendingCells.back();
  pendingCells.pop_back();
  if (LetterItem* cell = top.get()) {
    cell->CloseCursor();
    // The typed letter goes in whether or not it is right; checkAnswer is called once the last
    // cell is filled.
    cell->ChangeStatus(LetterGridStatus::FILL, letter);
  }
  filledCells.push_back(top);
  UpdateKeyboardScore(FilledScore());
  if (pendingCells.empty()) {
    if (checkAnswer) checkAnswer();
  } else if (LetterItem* next = pendingCells.back().get()) {
    next->ShowCursor();
  }
}

void SolveInputOperator::DeleteAnswer() {
  if (!filledCells.empty()) {
    // The cursor leaves the cell now waiting before it moves back to the one being emptied, so two
    // are never shown.
    if (!pendingCells.empty()) {
      if (LetterItem* p = pendingCells.back().get()) p->CloseCursor();
    }
    Ref<LetterItem> last = filledCells.back();
    filledCells.pop_back();
    if (LetterItem* cell = last.get()) {
      cell->ChangeStatus(LetterGridStatus::EMPTY);
      cell->ShowCursor();
    }
    // Going back on top makes it the next cell to type into. With 0 and 1 filled and 2 pending, a
    // delete leaves 0 filled and the stack as 2, 1.
    pendingCells.push_back(last);
    // After a delete at least one cell is open, so the phrase no longer counts as complete.
    if (WheelGameController* c = WheelGameController::Instance()) c->SolveComplete(false);
  }
  UpdateKeyboardScore(FilledScore());
}

void SolveInputOperator::Cancel() {
  if (!pendingCells.empty()) {
    if (LetterItem* p = pendingCells.back().get()) p->CloseCursor();
  }
  // Typed letters are wiped but their cells do not return to pendingCells. To type again, build a
  // new operator, whose constructor collects the EMPTY cells afresh.
  while (!filledCells.empty()) {
    if (LetterItem* cell = filledCells.back().get()) cell->ChangeStatus(LetterGridStatus::EMPTY);
    filledCells.pop_back();
  }
}

void SolveInputOperator::UpdateHint(const std::string& letter) {
  std::vector<Ref<LetterItem>> keep;
  // Takes out the waiting cells that hide this letter, so the player need not type them; the order
  // of the others is kept and typed cells are untouched.
  for (const Ref<LetterItem>& c : pendingCells) {
    LetterItem* cell = c.get();
    if (cell && cell->Answer != letter) keep.push_back(c);
  }
  if (!keep.empty()) {
    pendingCells = std::move(keep);
    return;
  }
  // No cell is left to type, so the answer is checked just as after a last typed letter.
  pendingCells.clear();
  if (checkAnswer) checkAnswer();
}

// ---- vowel panel ----

void VowelPanel::Awake() {
  WheelManager& manager = WheelManager::Instance();
  size_t i = 0;
  // Prices and labels are matched by position, so priceTxtList must follow VowelOrder. The loop
  // stops at the shorter of the two.
  for (const std::string& letter : manager.VowelOrder) {
    if (i >= priceTxtList.size()) break;
    if (Text* t = priceTxtList[i].get()) t->SetText(std::to_string(manager.GetVowelPrice(letter)));
    ++i;
  }
}

void VowelLetter::Start() {
  Button* b = button.get();
  if (!b) return;
  b->onClick().AddListener(this, &VowelLetter::OnClick);
  WheelGameController* c = WheelGameController::Instance();
  // Without a controller the button stays usable, but OnClick then does nothing.
  b->SetInteractable(!c || c->IsLetterUnused(letter));
}

void VowelLetter::OnClick() {
  WheelGameController* c = WheelGameController::Instance();
  if (!c) return;
  // A vowel someone has called already is not sold again (it would reveal nothing).
  if (!c->IsLetterUnused(letter)) {
    if (Button* b = button.get()) b->SetInteractable(false);
    return;
  }
  const int price = WheelManager::Instance().GetVowelPrice(letter);
  // Credits equal to the price are enough: 500 buys a vowel at 500, while 499 opens the shop and
  // leaves the vowel unsold.
  if (UserItems::GetCredits() < price) {
    DialogManager::ShowDialog(DialogNames::Shop,
                              std::make_shared<ShopDialogContext>(6, 9, DialogAction()),
                              DialogShowMode::kToast);
    return;
  }
  UserItems::AddCredits(-price, true, true);
  if (Button* b = button.get()) b->SetInteractable(false);
  // Written before the scan and the event, so whatever reads the status there finds this vowel
  // spent.
  c->LetterStatusDic[letter] = false;
  bool anyVowel = false;
  for (const std::string& v : WheelManager::Vowel) anyVowel = anyVowel || c->IsLetterUnused(v);
  // Set when no vowel is left to sell; it is not cleared here.
  if (!anyVowel) c->IsNoVowels = true;
  WheelGameEvents::ClickVowelLetter().Invoke(letter);
  // The panel closes after each purchase, so one opening sells one vowel.
  if (PlayPanel* p = c->vowelPanel.get()) p->Disable();
}

}  // namespace qv
