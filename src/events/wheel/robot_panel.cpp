/*
 * Turns the five robot events subscribed to in Awake into timed sequences that change the card
 * first and touch the puzzle later. The main steps share one sequence, seq, so a newly announced
 * step cancels what the previous one still had pending. The turn leaves here in three ways:
 * AIPassAction hands it on through the controller, a found vowel asks the robot for another
 * action, and a right solve raises GameFinish with false. Delayed callbacks hold Ref handles and
 * test them before use, and the spin and vowel paths look their cells up again when the delay is
 * over.
 */
#include "events/wheel/robot_panel.h"

#include <cmath>
#include <memory>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_game.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/fx/star_animation.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

void SetShown(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.get()) s->SetActive(on);
}

}  // namespace

// Reads the live grid on each call, so the result can differ between the moment a card is shown
// and the moment the cells are revealed. Without a controller or panel the list is empty, which
// callers handle as a letter that is not in the phrase. The pointers are raw: wrap them in a Ref
// before keeping them for a callback.
std::vector<LetterItem*> RobotPanel::AnswerCells(const std::string& letter) {
  std::vector<LetterItem*> out;
  WheelGameController* c = WheelGameController::Instance();
  GamePanel* panel = c ? c->gamePanel.get() : nullptr;
  if (!panel) return out;
  for (LetterItem* cell : panel->Cells()) {
    if (cell->status == LetterGridStatus::EMPTY && cell->Answer == letter) out.push_back(cell);
  }
  return out;
}

// A count of 0 for B gives "There is no B", a count of 3 gives "X3".
std::string RobotPanel::MessageFor(const std::string& letter, int n) {
  return n < 1 ? "There is no " + letter : "X" + std::to_string(n);
}

// The index each id is stored under must match the event it is removed from in OnDestroy.
void RobotPanel::Awake() {
  const Ref<RobotPanel> self(this);
  ids_[0] = WheelGameEvents::AIThinking().AddListener([self] {
    if (self) self->Thinking();
  });
  ids_[1] = WheelGameEvents::AISpinResult().AddListener(
      [self](const std::optional<SpinItem>& outcome, const std::string& letter) {
        if (self) self->ShowSpinResult(outcome, letter);
      });
  ids_[2] = WheelGameEvents::AIVowelResult().AddListener([self](const std::string& letter) {
    if (self) self->ShowVowelResult(letter);
  });
  ids_[3] = WheelGameEvents::AIPassAction().AddListener([self] {
    if (self) self->AIPassAction();
  });
  ids_[4] = WheelGameEvents::AISolveAction().AddListener([self](const WheelAiConfig& config) {
    if (self) self->AISolveAction(config);
  });
  // Starts the card invisible, so that the first Thinking has something to fade in from.
  if (CanvasGroup* g = operationRectCanvas.get()) g->SetAlpha(0);
}

void RobotPanel::OnDestroy() {
  seq.Kill();
  WheelGameEvents::AIThinking().RemoveListener(ids_[0]);
  WheelGameEvents::AISpinResult().RemoveListener(ids_[1]);
  WheelGameEvents::AIVowelResult().RemoveListener(ids_[2]);
  WheelGameEvents::AIPassAction().RemoveListener(ids_[3]);
  WheelGameEvents::AISolveAction().RemoveListener(ids_[4]);
}

// Null when there is no controller or it reports no current robot; callers check for both through
// the one pointer.
AIController* RobotPanel::CurrentAI() const {
  WheelGameController* c = WheelGameController::Instance();
  return c ? c->GetCurrentAI() : nullptr;
}

// The base call activates the object and sets its state; after that the parts left over from the
// last turn are hidden and the thinking text fades in from 0.
void RobotPanel::Show() {
  PlayPanel::Show();
  SetShown(starRect, false);
  SetShown(middleRect, false);
  SetShown(rightRect, false);
  if (CanvasGroup* t = thinkingTxt.get()) {
    t->SetAlpha(0);
    DOFade(*t, 1, 0.1f);
  }
}

// Common starting point of the cards. The middle and right parts go on and off together, while the
// pass and bankrupt parts are always turned off. The star, vowel and hint parts are not touched,
// so each caller sets those it needs itself.
void RobotPanel::CardLayout(bool letterCard, bool solveCard) {
  if (AIController* ai = CurrentAI()) {
    if (Text* n = nameTxt.get()) {
      Text* seatName = ai->nameTxt.get();
      n->SetText(seatName ? seatName->text() : "");
    }
  }
  SetShown(leftRect, true);
  SetShown(passRect, false);
  SetShown(bankruptRect, false);
  SetShown(middleRect, letterCard);
  SetShown(rightRect, letterCard);
  SetShown(solvedRect, solveCard);
}

void RobotPanel::Thinking() {
  SetShown(operationRect, true);
  CardLayout(false, false);
  if (CanvasGroup* t = thinkingTxt.get()) t->SetAlpha(1);
  if (CanvasGroup* g = operationRectCanvas.get()) DOFade(*g, 1, 0.5f);
  // Drops whatever the previous announcement still had scheduled, so a late callback cannot change
  // the new card.
  seq.Kill();
  seq = Sequence::Create();
  // The sound falls halfway through the half-second fade of the card.
  seq.InsertCallback(0.25f, [] { SoundHelper::PlaySound(SoundNames::WheelRobotShowCard, 1); });
  LinkTo(seq, *this);
}

// Shows the card at once but leaves the grid alone for 2 seconds. The card animation in
// UpdateSpinBoard takes 1 + 0.5 + 2 * 0.15 = 1.8 seconds, so it has ended before FinishSpin
// reveals the cells.
void RobotPanel::ShowSpinResult(const std::optional<SpinItem>& /*outcome*/,
                                const std::string& letter) {
  if (CanvasGroup* t = thinkingTxt.get()) DOFade(*t, 0, 0.1f);
  UpdateSpinBoard(letter);
  const Ref<RobotPanel> self(this);
  seq.Kill();
  seq = Sequence::Create();
  seq.AppendInterval(2);
  seq.AppendCallback([self, letter] {
    if (self) self->FinishSpin(letter);
  });
  LinkTo(seq, *this);
}

// Fills the card from the cells that are still hidden. Two of them with scores 4 and 7 show a
// stake of 11 and the message "X2"; with none the stake is 0 and the background takes the danger
// colour.
void RobotPanel::UpdateSpinBoard(const std::string& letter) {
  const std::vector<LetterItem*> cells = AnswerCells(letter);
  const int n = static_cast<int>(cells.size());
  int stake = 0;
  for (LetterItem* c : cells) stake += c->Score;
  CardLayout(true, false);
  SetShown(starRect, true);
  SetShown(vowelRect, false);
  SetShown(hintRect, false);
  SetShown(letterBg, false);
  if (CanvasGroup* m = middleRectCanvas.get()) {
    // A fade still running from an earlier spin would go on changing the alpha that is reset here.
    DOKill(*m);
    m->SetAlpha(0);
    DOFade(*m, 1, 0.5f).SetDelay(0.5f);
  }
  if (Text* t = starCountTxt.get()) t->SetText(std::to_string(stake));
  if (Text* t = letterTxt.get()) t->SetText(letter);
  if (Text* t = letterMsg.get()) t->SetText(MessageFor(letter, n));
  if (Image* bg = letterCardBg.get()) {
    bg->SetColor(n < 1 ? Style::kDanger : Style::kSuccess);
    // The colour is set now but stays transparent until the pulse at the end of the sequence fades
    // it in.
    bg->SetAlpha(0);
  }
  SetShown(particle, n > 0);
  SceneObject* card = letterBg.get();
  if (!card) return;
  const Ref<SceneObject> c(card);
  const Ref<Image> bg(letterCardBg.get());
  // Kept apart from seq on purpose of order: ShowSpinResult kills seq right after this method
  // returns, and the card animation has to go on running.
  Sequence s = Sequence::Create();
  s.AppendInterval(1);
  s.AppendCallback([c] {
    if (!c) return;
    c->SetActive(true);
    // The letter appears slightly too large and then settles to its normal size over half a
    // second.
    c->transform().SetLocalScale({1.2f, 1.2f, 1});
  });
  s.Append(DOScale(card->transform(), 1, 0.5f));
  s.InsertCallback(1.3f, [n] {
    SoundHelper::PlaySound(n >= 1 ? SoundNames::WheelRobotShowContent : SoundNames::WheelWrong, 1);
  });
  // Two yoyo loops take the scale from 1 to 1.1 and back, so the letter ends at its normal size.
  // The background fade joined below starts together with this pulse.
  s.Append(DOScale(card->transform(), 1.1f, 0.15f).SetLoops(2, LoopType::kYoyo));
  if (Image* b = letterCardBg.get()) s.Join(DOFade(*b, 1, 0.15f));
  LinkTo(s, *this);
}

// Carries out the called letter once the card has been seen. A miss waits one more second and
// passes; a hit reveals the cells in order and passes when the stars of the last one have
// finished.
void RobotPanel::FinishSpin(const std::string& letter) {
  WheelGameController* c = WheelGameController::Instance();
  if (!c) return;
  std::vector<LetterItem*> cells = AnswerCells(letter);
  // Done before the check for a miss, so a letter that is not in the phrase is used up as well.
  c->LetterStatusDic[letter] = false;
  const Ref<RobotPanel> self(this);
  if (cells.empty()) {
    seq = Sequence::Create();
    seq.AppendInterval(1);
    seq.AppendCallback([self] {
      if (self) self->AIPassAction();
    });
    LinkTo(seq, *this);
    return;
  }
  const int last = static_cast<int>(cells.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const Ref<LetterItem> cell(cells[static_cast<size_t>(i)]);
    // The index serves as the reveal order and also marks the last cell. With three cells the
    // indexes are 0, 1 and 2, and just the callback chain of 2 hands the turn on, so the turn is
    // passed once and not three times.
    cells[static_cast<size_t>(i)]->ShowAnswer(
        true, i,
        [self, cell, i, last] {
          WheelGameController* g = WheelGameController::Instance();
          if (!self || !cell || !g) return;
          AIController* ai = self->CurrentAI();
          const Ref<AIController> seat(ai);
          SceneObject* canvas = g->canvasRect.get();
          const Vector3 from = cell->transform().position();
          // Without a robot seat the stars have no target and stay at the cell; the end callback
          // is still given, because the turn depends on it.
          const Vector3 to = ai ? WheelGameController::SeatStarPosition(ai) : from;
          StarAnimation::Show(
              canvas ? &canvas->transform() : &self->transform(), cell->Score, from, to,
              [seat] {
                // Adds one star per call, so the seat's number climbs in steps during the flight.
                if (seat) seat->AddStarCount(1);
              },
              [self, i, last] {
                if (self && i == last) self->AIPassAction();
              });
        },
        false);
  }
}

// Runs the given action half a second later whether or not there is a card to fade. An alpha of
// 0.995 counts as fully shown and is faded out; an alpha of 0.4 is left as it is and the time is
// simply waited. The action may assign seq itself, as ShowVowelResult does.
void RobotPanel::HideSpinResult(std::function<void()> then) {
  CanvasGroup* g = operationRectCanvas.get();
  seq.Kill();
  if (g && std::fabs(g->alpha() - 1) <= 0.01f) {
    seq = Sequence::Create();
    seq.Append(DOFade(*g, 0, 0.5f));
  } else {
    seq = Sequence::Create();
    seq.AppendInterval(0.5f);
  }
  seq.AppendCallback([then = std::move(then)] {
    if (then) then();
  });
  LinkTo(seq, *this);
}

// Shared end of the turn: the pass event, a missed letter, the last star of a spin, a vowel that
// is not there and a wrong solve lead here.
void RobotPanel::AIPassAction() {
  HideSpinResult([] {
    if (WheelGameController* c = WheelGameController::Instance()) c->AIStartWork(false);
  });
}

// Hides the old card, fills in the vowel card, fades it in, waits a second and then reveals the
// cells. No stars are paid for a vowel, and after a hit the robot acts again instead of passing.
void RobotPanel::ShowVowelResult(const std::string& letter) {
  Log::Info("UpdateVowelBoard");
  const Ref<RobotPanel> self(this);
  HideSpinResult([self, letter] {
    if (!self) return;
    const std::vector<LetterItem*> cells = AnswerCells(letter);
    self->CardLayout(true, false);
    SetShown(self->vowelRect, true);
    SetShown(self->starRect, false);
    SetShown(self->hintRect, false);
    if (Text* t = self->letterTxt.get()) t->SetText(letter);
    if (Text* t = self->letterMsg.get()) {
      t->SetText(MessageFor(letter, static_cast<int>(cells.size())));
    }
    if (Text* t = self->moneyCountTxt.get()) {
      t->SetText(std::to_string(WheelManager::Instance().GetVowelPrice(letter)));
    }
    self->seq = Sequence::Create();
    if (CanvasGroup* g = self->operationRectCanvas.get()) self->seq.Append(DOFade(*g, 1, 0.5f));
    self->seq.AppendInterval(1);
    self->seq.AppendCallback([self, letter] {
      WheelGameController* c = WheelGameController::Instance();
      if (!self || !c) return;
      // Must come before the loop below, which would otherwise still count this vowel as unused
      // and miss that it was the last one.
      c->LetterStatusDic[letter] = false;
      bool anyVowel = false;
      for (const std::string& v : WheelManager::Vowel) anyVowel = anyVowel || c->IsLetterUnused(v);
      if (!c->IsNoVowels && !anyVowel) c->IsNoVowels = true;
      // Looked up again because the fade and the wait have passed since the count on the card was
      // taken.
      std::vector<LetterItem*> found = AnswerCells(letter);
      if (found.empty()) {
        self->AIPassAction();
        return;
      }
      const int last = static_cast<int>(found.size()) - 1;
      for (int i = 0; i <= last; ++i) {
        found[static_cast<size_t>(i)]->ShowAnswer(
            true, i,
            [self, i, last] {
              if (!self || i != last) return;
              // Reached for the last cell alone, so the robot decides once however many cells the
              // vowel opens.
              if (AIController* ai = self->CurrentAI()) ai->GenerateNextAction();
            },
            false);
      }
    });
    self->seq.AppendInterval(1);
    LinkTo(self->seq, *self);
  });
}

void RobotPanel::AISolveAction(const WheelAiConfig& config) {
  const Ref<RobotPanel> self(this);
  // The upper bound is excluded, so the wait is 1 to 5 whole seconds. With the half-second pause
  // and the half-second fade, FinishSolve comes 2 to 6 seconds after the announcement.
  const int wait = Random::Global().Range(1, 6);
  seq.Kill();
  seq = Sequence::Create();
  seq.AppendInterval(0.5f);
  seq.AppendCallback([self] {
    if (!self) return;
    self->CardLayout(false, true);
    if (CanvasGroup* t = self->thinkingTxt.get()) DOFade(*t, 0, 0.1f);
    SetShown(self->starRect, false);
    SetShown(self->vowelRect, false);
    SetShown(self->hintRect, false);
    if (Text* r = self->solveImg.get()) r->SetText("Solving...");
    SetShown(self->solveRect, true);
    if (Text* t = self->starTxt.get()) t->SetText("0");
    // Undoes the grey that a finished solve leaves on the star.
    if (Image* s = self->starImg.get()) s->SetColor(Color(1, 1, 1, 1));
  });
  if (CanvasGroup* g = operationRectCanvas.get()) seq.Append(DOFade(*g, 1, 0.5f));
  seq.AppendInterval(static_cast<float>(wait));
  // The config is captured by value, since the callback runs long after the event that passed the
  // reference.
  seq.AppendCallback([self, config] {
    if (self) self->FinishSolve(config);
  });
  LinkTo(seq, *this);
}

// Draws the result only now, after the "Solving..." wait. A wrong solve reveals nothing and passes
// after a second; a right one opens the hidden cells, counts up their scores and ends the game.
void RobotPanel::FinishSolve(const WheelAiConfig& config) {
  const Ref<RobotPanel> self(this);
  if (!WheelAiConfig::RandomResult(config.CorrectSolveRate)) {
    if (Text* r = solveImg.get()) r->SetText("Wrong!");
    SetShown(solveRect, false);
    seq = Sequence::Create();
    seq.AppendInterval(1);
    seq.AppendCallback([self] {
      if (self) self->AIPassAction();
    });
    LinkTo(seq, *this);
    return;
  }
  if (Text* r = solveImg.get()) r->SetText("Solved!");
  SoundHelper::PlaySound(SoundNames::WheelRobotSolved, 1);
  WheelGameController* c = WheelGameController::Instance();
  GamePanel* panel = c ? c->gamePanel.get() : nullptr;
  std::vector<LetterItem*> hidden;
  if (panel) {
    for (LetterItem* cell : panel->Cells()) {
      if (cell->status == LetterGridStatus::EMPTY) hidden.push_back(cell);
    }
  }
  // Shared by the callbacks of the cells and by finish, which outlive this call and must see the
  // same sum.
  auto total = std::make_shared<int>(0);
  auto finish = [self, total] {
    WheelGameController* g = WheelGameController::Instance();
    if (!self || !g) return;
    // Set before the stars fly, so the game already counts as over during the animation;
    // GameFinish follows when the animation ends.
    g->isGameOver = true;
    AIController* ai = self->CurrentAI();
    const Ref<AIController> seat(ai);
    SceneObject* canvas = g->canvasRect.get();
    const Vector3 from = self->starImg ? self->starImg->transform().position() : Vector3{};
    const Vector3 to = ai ? WheelGameController::SeatStarPosition(ai) : from;
    StarAnimation::ShowSolveFinish(
        canvas ? &canvas->transform() : &self->transform(), *total, from, to,
        [seat](int share) {
          // The total arrives in shares, each added to the seat as it comes.
          if (seat) seat->AddStarCount(share);
        },
        [] { WheelGameEvents::GameFinish().Invoke(false); });
    if (Image* s = self->starImg.get()) s->SetColor(Color(0.7f, 0.7f, 0.7f, 1));
    if (Text* t = self->starTxt.get()) t->SetText("0");
  };
  // With no hidden cell there is no reveal callback to start the ending, so it is started directly
  // with a total of 0.
  if (hidden.empty()) {
    finish();
    return;
  }
  const int last = static_cast<int>(hidden.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const Ref<LetterItem> cell(hidden[static_cast<size_t>(i)]);
    // Scores of 3, 5 and 2 make the counter read 3, 8 and 10; the last cell then starts finish
    // after half a second. Unlike the spin and vowel reveals, this one asks for the fast form.
    hidden[static_cast<size_t>(i)]->ShowAnswer(
        true, i,
        [self, cell, total, i, last, finish] {
          if (!self) return;
          *total += cell ? cell->Score : 0;
          if (Text* t = self->starTxt.get()) t->SetText(std::to_string(*total));
          if (i != last) return;
          self->seq = Sequence::Create();
          self->seq.AppendInterval(0.5f);
          self->seq.AppendCallback(finish);
          LinkTo(self->seq, *self);
        },
        true);
  }
}

}  // namespace qv
