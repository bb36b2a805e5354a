/*
 * Runs the phrase board of the wheel game: LetterItem cells that hold one character each, and the
 * GamePanel that deals, fills and judges them. SetLevelInfo centres the phrase, picks the letters
 * shown from the start and deals the cells out over a tween sequence. Keyboard events go through
 * the panel to the current input operator, which shares the panel's cells and holds a callback to
 * CheckAnswer or to the controller's SolveComplete. A win sets the controller's isGameOver before
 * the stars fly, and GameFinish is raised from the star animation's last callback.
 */
#include "events/wheel/puzzle_panel.h"

#include <algorithm>
#include <cmath>

#include "core/time/delay_scheduler.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_game.h"
#include "events/wheel/wheel_keyboard.h"
#include "events/wheel/wheel_operators.h"
#include "events/wheel/wheel_records.h"
#include "events/wheel/wheel_reel.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/fx/star_animation.h"

namespace qv {

// ---- LetterItem ----

void LetterItem::Awake() {
  // With every cover hidden and selectCover at -1, meaning none, the SelectCover(0) below has no
  // earlier cover to put away.
  for (const Ref<Image>& c : covers) {
    if (Image* i = c.get()) i->gameObject()->SetActive(false);
  }
  selectCover = -1;
  SelectCover(0);
  const Ref<LetterItem> self(this);
  // Cells share this one event: each compares the id with its own GridId and decides for itself
  // whether to blink.
  showCursorId_ = WheelGameEvents::ShowCursor().AddListener([self](int id) {
    if (self) self->ShowCursor(id);
  });
  closeCursorId_ = WheelGameEvents::CloseCursor().AddListener([self] {
    if (self) self->CloseCursor();
  });
}

void LetterItem::OnDestroy() {
  cursorSeq.Kill();
  reveal_.Kill();
  WheelGameEvents::ShowCursor().RemoveListener(showCursorId_);
  WheelGameEvents::CloseCursor().RemoveListener(closeCursorId_);
}

// A copied cell still refers to the source's children, so the map swaps in the clone's own. Fresh
// sequences and zeroed listener ids keep the clone from acting on tweens and subscriptions that
// belong to the source.
void LetterItem::OnCloned(const CloneMap& map) {
  letterBg = map.Map(letterBg);
  letterTxt = map.Map(letterTxt);
  scoreTxt = map.Map(scoreTxt);
  for (Ref<Image>& c : covers) c = map.Map(c);
  cursorSeq = Sequence();
  reveal_ = Sequence();
  showCursorId_ = closeCursorId_ = 0;
}

void LetterItem::Init(int gridId) {
  GridId = gridId;
  ChangeStatus(LetterGridStatus::DISABLE);
  Score = 0;
  if (Text* s = scoreTxt.get()) s->gameObject()->SetActive(false);
}

void LetterItem::SelectCover(int index) {
  // An index without a cover is ignored and the present cover stays. Below, the old cover is
  // hidden before the new one is shown, so choosing the same index again leaves it visible.
  if (index < 0 || index >= static_cast<int>(covers.size())) return;
  if (selectCover >= 0 && selectCover < static_cast<int>(covers.size())) {
    if (Image* c = covers[static_cast<size_t>(selectCover)].get())
      c->gameObject()->SetActive(false);
  }
  selectCover = index;
  if (Image* c = covers[static_cast<size_t>(index)].get()) c->gameObject()->SetActive(true);
}

// The letter argument is read for FILL alone; FINISH and PRE_FINISH take Answer, which must
// therefore be set beforehand. Cover 0 marks a cell outside the phrase, cover 1 a cell in play.
void LetterItem::ChangeStatus(LetterGridStatus s, const std::string& letter) {
  status = s;
  Text* letterText = letterTxt.get();
  Text* score = scoreTxt.get();
  switch (s) {
    case LetterGridStatus::DISABLE:
      SelectCover(0);
      if (letterText) letterText->SetText("");
      FillLetter.clear();
      if (score) score->gameObject()->SetActive(false);
      break;
    case LetterGridStatus::EMPTY:
      SelectCover(1);
      if (letterText) letterText->SetText("");
      FillLetter.clear();
      // An empty cell offers its score, so a cell going back from FILL to EMPTY shows it again.
      if (score) score->gameObject()->SetActive(true);
      break;
    case LetterGridStatus::FILL:
      SelectCover(1);
      if (letterText) letterText->SetText(letter);
      FillLetter = letter;
      if (score) score->gameObject()->SetActive(false);
      break;
    case LetterGridStatus::FINISH:
      SelectCover(1);
      if (letterText) letterText->SetText(Answer);
      FillLetter = Answer;
      if (score) score->gameObject()->SetActive(false);
      break;
    // Counts as solved without looking so: label, cover and score stay untouched until FINISH, and
    // ShowCursor(int) still accepts the cell.
    case LetterGridStatus::PRE_FINISH:
      FillLetter = Answer;
      break;
  }
}

bool LetterItem::CheckAnswer() const {
  switch (status) {
    // Disabled cells pass so that gaps and unused cells do not block a win. With Answer "A", a
    // cell filled with "A" passes, one filled with "B" or left empty fails.
    case LetterGridStatus::DISABLE:
    case LetterGridStatus::FINISH:
    case LetterGridStatus::PRE_FINISH:
      return true;
    case LetterGridStatus::FILL:
      return Answer == FillLetter;
    case LetterGridStatus::EMPTY:
      return false;
  }
  return false;
}

void LetterItem::SetAnswer(const std::string& letter, bool shown) {
  // Stored before the status changes, because FINISH copies Answer to the label.
  Answer = letter;
  if (shown) {
    ChangeStatus(LetterGridStatus::FINISH);
    return;
  }
  ChangeStatus(LetterGridStatus::EMPTY);
  const auto& table = GameSpin::spinConfigs();
  // The cell's score is the count of a random entry of the wheel's table. The table must have an
  // entry, and the index relies on Range leaving out its upper bound.
  Score =
      table[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(table.size())))].count;
  if (Text* s = scoreTxt.get()) {
    s->SetText(std::to_string(Score));
    s->gameObject()->SetActive(true);
  }
}

void LetterItem::ShowAnswer(bool animated, int order, std::function<void()> onComplete, bool fast) {
  // A cell already finished, or one shown without animation, returns early; onComplete runs on the
  // animated path alone.
  if (status == LetterGridStatus::FINISH) return;
  if (!animated) {
    ChangeStatus(LetterGridStatus::FINISH);
    return;
  }
  const float step = fast ? 0.25f : 0.5f;
  const Ref<LetterItem> self(this);
  reveal_ = Sequence::Create();
  // The order staggers a row of reveals so that one starts as the one before ends. At normal speed
  // order 2 waits 2 * (0.5 + 0.5) = 2.0 s, shows its letter at 2.5 s and completes at 3.0 s; fast,
  // the same cell starts at 1.5 s and completes at 2.25 s.
  reveal_.AppendInterval(static_cast<float>(order) * (step + 0.5f));
  reveal_.AppendCallback([self] {
    if (!self) return;
    if (Text* s = self->scoreTxt.get()) s->gameObject()->SetActive(false);
    self->ShowCursor(self->GridId);
  });
  reveal_.AppendInterval(0.5f);
  reveal_.AppendCallback([self] {
    if (!self) return;
    SoundHelper::PlaySound(SoundNames::WheelCorrect, 1);
    // The blink loops without end, so it is stopped before the cell finishes; otherwise it would
    // go on swapping the covers of a solved cell.
    self->CloseCursor();
    self->ChangeStatus(LetterGridStatus::FINISH);
    if (SceneObject* bg = self->letterBg.get()) {
      // Resetting the scale first gives the pulse a fixed base, even if an earlier one was cut
      // short. It takes 2 * 0.125 = 0.25 s, exactly the fast step.
      bg->transform().SetLocalScale({1, 1, 1});
      DOScale(bg->transform(), 1.25f, 0.125f).SetLoops(2, LoopType::kYoyo);
    }
  });
  reveal_.AppendInterval(step);
  reveal_.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  LinkTo(reveal_, *this);
}

void LetterItem::ShowCursor() {
  cursorSeq.Kill();
  const Ref<LetterItem> self(this);
  // Cover 2 for half a second, cover 1 for half a second, repeated until the sequence is killed by
  // CloseCursor, the next cursor event the cell accepts, or OnDestroy.
  cursorSeq = Sequence::Create();
  cursorSeq.AppendCallback([self] {
    if (self) self->SelectCover(2);
  });
  cursorSeq.AppendInterval(0.5f);
  cursorSeq.AppendCallback([self] {
    if (self) self->SelectCover(1);
  });
  cursorSeq.AppendInterval(0.5f);
  cursorSeq.SetLoops(-1);
  LinkTo(cursorSeq, *this);
}

void LetterItem::ShowCursor(int gridId) {
  // Disabled, filled and finished cells ignore the event. The others stop their own blink first
  // and start it again if the id is theirs.
  if (status != LetterGridStatus::EMPTY && status != LetterGridStatus::PRE_FINISH) return;
  cursorSeq.Kill();
  SelectCover(1);
  isCursor = gridId == GridId;
  if (isCursor) ShowCursor();
}

void LetterItem::CloseCursor() {
  cursorSeq.Kill();
  SelectCover(1);
  isCursor = false;
}

// ---- GamePanel ----

int GamePanel::ColumnOffset(const std::map<int, std::optional<std::string>>& lines) {
  // The widest line sets one offset for the whole phrase, so lines keep a common left edge and are
  // not centred one by one. Missing and empty lines add no width. The division rounds down: 5
  // spare columns give offset 2, with the odd column on the right.
  int width = 0;
  for (const auto& [row, line] : lines) {
    if (line && !line->empty()) width = std::max(width, static_cast<int>(line->size()));
  }
  return (GRID_WIDTH - width) / 2;
}

int GamePanel::RevealCount(int letters) {
  // A fifth of the letters, rounded to the nearest whole: 12 letters give 2.4, so 2; 13 give 2.6,
  // so 3; one or two letters give none.
  return static_cast<int>(std::lround(static_cast<double>(letters) * 0.2));
}

void GamePanel::Awake() {
  if (SceneObject* mask = guideMask.get()) {
    RectTransform* rt = RectTransform::Of(*mask);
    // The full width is kept before the mask is closed to zero; SetLevelInfo later opens it to
    // this size to uncover the guide text.
    oriGuideMaskSize = rt->sizeDelta();
    rt->SetSizeDelta({0, oriGuideMaskSize.y});
  }
  LetterDic.clear();
  // Each row gets an entry up front, so a lookup by row finds a list even where no cell was
  // placed.
  for (int r = 0; r < GRID_HEIGHT; ++r) LetterDic[r] = {};
  for (size_t i = 0; i < _letterItems.size(); ++i) {
    LetterItem* cell = _letterItems[i].get();
    if (!cell) continue;
    // The index in _letterItems becomes the GridId, and the cells are expected row by row:
    // dividing by GRID_WIDTH gives the row. An unset cell is skipped but still uses up its id.
    cell->Init(static_cast<int>(i));
    const int row = static_cast<int>(i) / GRID_WIDTH;
    if (row < GRID_HEIGHT) LetterDic[row].push_back(_letterItems[i]);
  }
  SetMode(KeyboardMode::Normal);
}

void GamePanel::Start() {
  // The listeners look up inputOperator when the event arrives, so SetMode can swap it without
  // subscribing again.
  const Ref<GamePanel> self(this);
  normalId_ =
      WheelGameEvents::ClickNormalLetter().AddListener([self](const std::string& l, int star) {
        if (self && self->inputOperator) self->inputOperator->CheckNormalLetter(l, star);
      });
  vowelId_ = WheelGameEvents::ClickVowelLetter().AddListener([self](const std::string& l) {
    if (self && self->inputOperator) self->inputOperator->CheckVowelLetter(l);
  });
  deleteId_ = WheelGameEvents::DeleteLetter().AddListener([self] {
    if (self && self->inputOperator) self->inputOperator->DeleteAnswer();
  });
}

void GamePanel::OnDestroy() {
  layout_.Kill();
  WheelGameEvents::ClickNormalLetter().RemoveListener(normalId_);
  WheelGameEvents::ClickVowelLetter().RemoveListener(vowelId_);
  WheelGameEvents::DeleteLetter().RemoveListener(deleteId_);
}

std::vector<LetterItem*> GamePanel::Cells() const {
  std::vector<LetterItem*> out;
  for (const Ref<LetterItem>& c : _letterItems) {
    if (LetterItem* cell = c.get()) out.push_back(cell);
  }
  return out;
}

void GamePanel::SetMode(KeyboardMode mode) {
  // Each call makes a new operator over the same cells. Normal mode reports to CheckAnswer here,
  // Solve mode to the controller. The old operator is replaced without its Cancel being called.
  inputMode = mode;
  const Ref<GamePanel> self(this);
  if (mode == KeyboardMode::Normal) {
    inputOperator = std::make_shared<GuessInputOperator>(_letterItems, [self] {
      if (self) self->CheckAnswer();
    });
  } else {
    inputOperator = std::make_shared<SolveInputOperator>(_letterItems, [] {
      if (WheelGameController* c = WheelGameController::Instance()) c->SolveComplete(true);
    });
  }
}

int GamePanel::GetEmptyCount() const {
  int n = 0;
  // A PRE_FINISH cell is not counted, although it may still look empty to the player.
  for (LetterItem* cell : Cells()) n += cell->status == LetterGridStatus::EMPTY ? 1 : 0;
  return n;
}

void GamePanel::Cancel() {
  if (inputOperator) inputOperator->Cancel();
}

void GamePanel::SetLevelInfo(std::shared_ptr<WheelLevelInfo> level,
                             std::function<void()> onComplete) {
  // Cleared before the null test, so a null level leaves a blank board; onComplete is not called
  // in that case.
  for (LetterItem* cell : Cells()) cell->ChangeStatus(LetterGridStatus::DISABLE);
  wheelLevelInfo = level;
  if (!level) return;
  if (Text* g = guideTxt.get()) g->SetText(level->Guide);
  const int offset = ColumnOffset(level->LineTextDic);
  std::vector<std::pair<LetterItem*, std::string>> letters;
  std::vector<std::pair<LetterItem*, std::string>> shownOthers;
  for (const auto& [r, line] : level->LineTextDic) {
    if (!line || r < 0 || r >= GRID_HEIGHT) continue;
    const auto& row = LetterDic[r];
    // The bound on the row's size drops characters that would run past its right end.
    for (int k = 0; k + offset < static_cast<int>(row.size()) && k < static_cast<int>(line->size());
         ++k) {
      LetterItem* cell = row[static_cast<size_t>(k + offset)].get();
      const char ch = (*line)[static_cast<size_t>(k)];
      // A space leaves its cell DISABLE, which CheckAnswer accepts.
      if (!cell || ch == ' ') continue;
      const std::string text(1, ch);
      // Capitals A to Z are what the player guesses. Other characters, such as an apostrophe or a
      // hyphen, are shown from the start and do not count towards the revealed fifth.
      if (ch >= 'A' && ch <= 'Z') {
        letters.emplace_back(cell, text);
      } else {
        shownOthers.emplace_back(cell, text);
      }
    }
  }
  std::vector<int> shown;
  for (const auto& o : shownOthers) shown.push_back(o.first->GridId);
  std::vector<size_t> order(letters.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  Random& rnd = Random::Global();
  // A Fisher-Yates shuffle of the indexes: taking the first n afterwards gives a random choice
  // without repeats. For 13 letters, three different cells are revealed.
  for (size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[static_cast<size_t>(rnd.Range(0, static_cast<int>(i)))]);
  }
  const int n = RevealCount(static_cast<int>(letters.size()));
  for (int i = 0; i < n && i < static_cast<int>(order.size()); ++i) {
    shown.push_back(letters[order[static_cast<size_t>(i)]].first->GridId);
  }
  std::vector<std::pair<LetterItem*, std::string>> all = letters;
  all.insert(all.end(), shownOthers.begin(), shownOthers.end());
  // Letters and other characters were collected apart; sorting by position puts them back in one
  // dealing order, or punctuation would come last.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    const auto pa = a.first->PosVector();
    const auto pb = b.first->PosVector();
    return pa.first != pb.first ? pa.first < pb.first : pa.second < pb.second;
  });
  // A deal still running from an earlier level must not go on writing its letters into the cells.
  layout_.Kill();
  layout_ = Sequence::Create();
  // Cells follow at 0.1 s intervals after 0.4 s: with 20 cells the last is set at 2.3 s,
  // onComplete runs at 2.4 s and the guide mask is open at 3.4 s. A cell not yet dealt is DISABLE
  // and passes CheckAnswer, so AllRight tells nothing reliable before onComplete.
  layout_.AppendInterval(0.4f);
  for (const auto& [cell, text] : all) {
    const Ref<LetterItem> c(cell);
    const bool isShown = std::find(shown.begin(), shown.end(), cell->GridId) != shown.end();
    // The letter is copied into the callback because the local list is gone when the callback
    // runs.
    layout_.AppendCallback([c, letter = text, isShown] {
      if (c) c->SetAnswer(letter, isShown);
    });
    layout_.AppendInterval(0.1f);
  }
  layout_.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  if (SceneObject* mask = guideMask.get()) {
    layout_.Append(DOSizeDelta(*RectTransform::Of(*mask), oriGuideMaskSize, 1));
  }
  LinkTo(layout_, *this);
}

bool GamePanel::AllRight() const {
  // With no cells on the panel the answer is true, as nothing contradicts it.
  for (LetterItem* cell : Cells()) {
    if (!cell->CheckAnswer()) return false;
  }
  return true;
}

void GamePanel::FinishWithStars() {
  WheelGameController* c = WheelGameController::Instance();
  // Without a controller there is no star flight and no GameFinish. Callers set isGameOver before
  // coming here, which keeps a second check from paying the win again.
  if (!c) return;
  KeyboardPanel* keyboard = c->keyboardPanel.get();
  PlayerController* player = c->Player.get();
  const int score = keyboard ? keyboard->Score : 0;
  SceneObject* canvas = c->canvasRect.get();
  // The stars start at the keyboard's star group, or at this panel when that is missing; without a
  // player they end where they began.
  Vector3 from = keyboard && keyboard->guessStarGroup
                     ? keyboard->guessStarGroup->transform().position()
                     : transform().position();
  Vector3 to = player ? WheelGameController::SeatStarPosition(player) : from;
  const Ref<PlayerController> seat(player);
  StarAnimation::ShowSolveFinish(
      canvas ? &canvas->transform() : &transform(), score, from, to,
      [seat](int amount) {
        if (seat) seat->AddStarCount(amount, true);
      },
      [] { WheelGameEvents::GameFinish().Invoke(true); });
  if (keyboard) keyboard->StarExplode();
}

void GamePanel::CheckAnswer() {
  WheelGameController* c = WheelGameController::Instance();
  // The countdown stops before the board is judged, so time cannot run out during the win or the
  // failed solve.
  if (c) c->StopGameCountDown();
  const bool right = AllRight();
  if (c && !c->isGameOver && right) {
    c->isGameOver = true;
    FinishWithStars();
    return;
  }
  // In Normal mode an unfinished board is no mistake, so the check ends here. What follows is the
  // penalty for a wrong solve: input is cancelled, the play panels are disabled and the turn
  // passes.
  if (inputMode != KeyboardMode::Solve) return;
  Cancel();
  if (c) c->DisablePlayPanels();
  const Ref<GamePanel> self(this);
  DelayScheduler::Schedule(
      0.5f,
      [self] {
        // The controller is fetched again and not captured, as it may be gone after the half
        // second.
        WheelGameController* ctl = WheelGameController::Instance();
        if (!self || !ctl) return;
        KeyboardPanel* keyboard = ctl->keyboardPanel.get();
        self->ShowRedLight(false, 2.5f);
        // Both branches below end in this callback, so the round moves on even without a keyboard
        // to show the banner.
        auto after = [self] {
          if (self) self->HideRedLight();
          if (WheelGameController* g = WheelGameController::Instance()) g->NextRound(true, true);
        };
        if (keyboard) {
          keyboard->ShowInaccuracyBanner();
          keyboard->HideInaccuracyBanner(after, 2.5f);
        } else {
          after();
        }
      },
      Ref<Component>(this));
}

void GamePanel::CheckGuessHintWin() {
  WheelGameController* c = WheelGameController::Instance();
  // Unlike CheckAnswer, a board that is not yet right is left alone here: the countdown goes on
  // and no round is passed.
  if (!c || c->isGameOver || !AllRight()) return;
  c->isGameOver = true;
  c->StopGameCountDown();
  FinishWithStars();
}

void GamePanel::ShowRedLight(bool animated, float duration) {
  for (const Ref<Image>& lamp : redLights) {
    Image* l = lamp.get();
    if (!l) continue;
    if (animated) {
      // The animated form fills the lamp to half over the duration, after a 0.25 s delay; the
      // other sets it at once and ignores the duration.
      DOFillAmount(*l, 0.5f, duration).SetDelay(0.25f);
    } else {
      l->SetFillAmount(0.5f);
    }
  }
}

void GamePanel::HideRedLight() {
  for (const Ref<Image>& lamp : redLights) {
    if (Image* l = lamp.get()) {
      // A fill tween still running would overwrite the zero set next, so it is killed first.
      DOKill(*l);
      l->SetFillAmount(0);
    }
  }
}

}  // namespace qv
