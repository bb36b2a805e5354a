/*
 * Creates the letter keys of the wheel game, turns their clicks into game events, and moves the
 * panel that carries them on and off the screen. A click runs from the button through the key's
 * stored action to NormalKeyBoard::OnLetterClick, which decides by key type and by whether the
 * player is solving. KeyboardPanel::Show prepares the keys and the star before it slides in, and
 * Disable slides it out again. The panel and its keyboard share one context, which holds the solve
 * flag, the star value and the letters already chosen.
 */
#include "events/wheel/wheel_keyboard.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/wheel_game.h"
#include "events/wheel/wheel_records.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr float kKeyWidth = 96;
constexpr float kKeyHeight = 124;
constexpr float kKeyGap = 8;

// Builds a single key as a button with its label and mask, and places it in its row. The result
// has no text or action yet; LoadCells supplies these through Setup.
KeyboardLetter* MakeKey(SceneObject* row, const std::string& text, KeyboardLetterType kind,
                        int column, int count) {
  const bool special = kind != KeyboardLetterType::Normal;
  const std::string name = kind == KeyboardLetterType::Pass     ? "Key_Pass"
                           : kind == KeyboardLetterType::Delete ? "Key_Delete"
                                                                : "Key_" + text;
  const float width = special ? kKeyWidth * 1.5f : kKeyWidth;
  Button* b = UiKit::MakeButton(
      row, name, "", special ? ButtonKind::kAccent : ButtonKind::kSecondary, {width, kKeyHeight});
  // Keys of a row centred, the two wide keys at its ends.
  float x = 0;
  const float total = static_cast<float>(count) * (kKeyWidth + kKeyGap) + (count == 9 ? 0 : 0);
  // Columns are 96 + 8 = 104 apart and centred on the row. In a row of 10, column 0 lies at -520 +
  // 52 = -468 and column 9 at 468.
  x = -total / 2 + (kKeyWidth + kKeyGap) * (static_cast<float>(column) + 0.5f);
  // A wide key is 144 across, 48 more than a normal one. Moving it outwards by 24 keeps its inner
  // edge where a normal key's would be, so the gap of 8 to its neighbour survives.
  if (kind == KeyboardLetterType::Pass) x -= kKeyWidth * 0.25f;
  if (kind == KeyboardLetterType::Delete) x += kKeyWidth * 0.25f;
  RectTransform::Of(*b->gameObject())->SetAnchoredPosition({x, 0});
  SceneObject* o = b->gameObject();
  Image* mask = UiKit::Picture(o, "Mask", "Sprites/rounded", {width, kKeyHeight});
  mask->SetType(Image::Type::kSliced);
  mask->SetColor(Color(0.25f, 0.22f, 0.4f, 0.6f));
  KeyboardLetter* key = nullptr;
  if (special) {
    SpecialLetter* s = o->AddComponent<SpecialLetter>();
    // Either special key gets both labels on the same spot; SpecialLetter::Setup then hides the
    // one that doesn't apply.
    Text* passLabel =
        UiKit::PlacedLabel(o, "PassIcon", TextStyle::kButton, {width, 60}, {0, 0}, 30);
    passLabel->SetText("PASS");
    Text* delLabel =
        UiKit::PlacedLabel(o, "DeleteIcon", TextStyle::kButton, {width, 70}, {0, 0}, 44);
    delLabel->SetText("<-");
    s->pass = Ref<SceneObject>(passLabel->gameObject());
    s->del = Ref<SceneObject>(delLabel->gameObject());
    key = s;
  } else {
    NormalLetter* n = o->AddComponent<NormalLetter>();
    n->letterTxt =
        Ref<Text>(UiKit::PlacedLabel(o, "Letter", TextStyle::kButton, {kKeyWidth, 90}, {0, 0}, 56));
    key = n;
  }
  key->clickBtn = Ref<Button>(b);
  key->letterMask = Ref<Image>(mask);
  // The mask is drawn above the label.
  mask->gameObject()->SetAsLastSibling();
  return key;
}

}  // namespace

// ---- keys ----

void KeyboardLetter::Setup(const std::string& text, KeyboardLetterType kind,
                           std::function<void()> action) {
  LetterStr = text;
  LetterType = kind;
  onClickEvent = std::move(action);
  Show();
}

// Show and Disable change the button and the mask together, so a key that looks dimmed is also one
// that can't be pressed. IsEnabled reads the button alone, and a key without a button counts as
// disabled.
void KeyboardLetter::Show() {
  if (Button* b = clickBtn.get()) b->SetInteractable(true);
  if (Image* m = letterMask.get()) m->gameObject()->SetActive(false);
}

void KeyboardLetter::Disable() {
  if (Button* b = clickBtn.get()) b->SetInteractable(false);
  if (Image* m = letterMask.get()) m->gameObject()->SetActive(true);
}

bool KeyboardLetter::IsEnabled() const {
  Button* b = clickBtn.get();
  return b && b->interactable();
}

void KeyboardLetter::OnClickEvent() {
  if (onClickEvent) onClickEvent();
}

void NormalLetter::Setup(const std::string& text, KeyboardLetterType kind,
                         std::function<void()> action) {
  KeyboardLetter::Setup(text, kind, std::move(action));
  if (Text* t = letterTxt.get()) t->SetText(text);
}

void SpecialLetter::Setup(const std::string& text, KeyboardLetterType kind,
                          std::function<void()> action) {
  KeyboardLetter::Setup(text, kind, std::move(action));
  // The labels are switched for the two special kinds only; any other kind leaves them as they
  // were.
  if (kind == KeyboardLetterType::Delete) {
    if (SceneObject* p = pass.get()) p->SetActive(false);
    if (SceneObject* d = del.get()) d->SetActive(true);
  } else if (kind == KeyboardLetterType::Pass) {
    if (SceneObject* p = pass.get()) p->SetActive(true);
    if (SceneObject* d = del.get()) d->SetActive(false);
  }
}

// ---- keyboard ----

const std::array<std::string, 28>& NormalKeyBoard::config() {
  static const std::array<std::string, 28> keys{"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
                                                "A", "S", "D", "F", "G", "H", "J", "K", "L", "",
                                                "Z", "X", "C", "V", "B", "N", "M", "<-"};
  return keys;
}

// Adds up row capacities until the total exceeds the index. If the rows held 10, 9 and 9 keys,
// index 9 would give row 0 (10 > 9) and index 10 row 1 (19 > 10). An index beyond the last row
// falls back to row 0.
int NormalKeyBoard::RowOf(int p) {
  int total = 0;
  for (size_t r = 0; r < lineCapacity.size(); ++r) {
    total += lineCapacity[r];
    if (total > p) return static_cast<int>(r);
  }
  return 0;
}

KeyboardLetterType NormalKeyBoard::KindOf(const std::string& text) {
  if (text.empty()) return KeyboardLetterType::Pass;
  if (text == "<-") return KeyboardLetterType::Delete;
  return KeyboardLetterType::Normal;
}

// Yields null for a text that has no key, so callers have to test the result.
KeyboardLetter* NormalKeyBoard::Key(const std::string& text) const {
  auto it = boardLetters.find(text);
  return it == boardLetters.end() ? nullptr : it->second.get();
}

void NormalKeyBoard::LoadCells() {
  // Both collections are emptied first, so a reload wouldn't leave entries for earlier keys.
  unstableLetters.clear();
  boardLetters.clear();
  const auto& keys = config();
  int start = 0;
  for (int p = 0; p < static_cast<int>(keys.size()); ++p) {
    const std::string& text = keys[static_cast<size_t>(p)];
    const KeyboardLetterType kind = KindOf(text);
    const int r = RowOf(p);
    // Counts the keys in the rows above, which turns the overall index into a column. With 10 keys
    // in the first row, index 12 is column 12 - 10 = 2 of the second.
    int first = 0;
    for (int i = 0; i < r; ++i) first += lineCapacity[static_cast<size_t>(i)];
    start = first;
    SceneObject* row = r < static_cast<int>(letterLines.size())
                           ? letterLines[static_cast<size_t>(r)].get()
                           : nullptr;
    // A key whose row isn't there is left out altogether, and Key later returns null for it.
    if (!row) continue;
    KeyboardLetter* key = MakeKey(row, text, kind, p - start, lineCapacity[static_cast<size_t>(r)]);
    const Ref<NormalKeyBoard> self(this);
    const Ref<KeyboardLetter> k(key);
    key->Setup(text, kind, [self, k] {
      if (self && k) self->OnLetterClick(*k);
    });
    if (Button* b = key->clickBtn.get()) {
      // The button calls OnClickEvent rather than the action itself, so another Setup can replace
      // the action without touching this listener.
      b->onClick().AddListener([k] {
        if (k) k->OnClickEvent();
      });
    }
    boardLetters[text] = Ref<KeyboardLetter>(key);
    if (kind == KeyboardLetterType::Delete) unstableLetters.emplace_back(key);
  }
}

void NormalKeyBoard::Show(const std::shared_ptr<KeyboardPanelContext>& ctx) {
  // Reopens the keyboard after a guess; OnLetterClick sets this lock.
  isClickLock = false;
  // A default context stands in for null because the two steps at the end read the context without
  // testing it.
  context = ctx ? ctx : std::make_shared<KeyboardPanelContext>();
  gameObject()->SetActive(true);
  // Keys are built on the first Show and reused afterwards. This has to come before the enabling
  // steps, which work on the loaded keys.
  if (!isLoaded) {
    LoadCells();
    isLoaded = true;
  }
  SetUnstableLetters();
  DisableSelectedLetters();
}

// The delete key is usable only while solving; for a single guess there is nothing to take back.
void NormalKeyBoard::SetUnstableLetters() {
  for (const Ref<KeyboardLetter>& k : unstableLetters) {
    KeyboardLetter* key = k.get();
    if (!key) continue;
    if (context->isSolve) {
      key->Show();
    } else {
      key->Disable();
    }
  }
}

// This only switches keys off. Removing a letter from the list doesn't bring its key back.
void NormalKeyBoard::DisableSelectedLetters() {
  for (const std::string& text : context->selectedLetters) {
    if (KeyboardLetter* key = Key(text)) key->Disable();
  }
}

// Takes the used letters from the running game and greys out their keys. Without a controller the
// list already in the context is applied again.
void NormalKeyBoard::UpdateKeyBoard() {
  if (!context) context = std::make_shared<KeyboardPanelContext>();
  if (WheelGameController* c = WheelGameController::Instance())
    context->selectedLetters = c->UsedLetters();
  DisableSelectedLetters();
}

void NormalKeyBoard::OnLetterClick(KeyboardLetter& key) {
  if (isClickLock) return;
  SoundHelper::PlaySound(SoundNames::WheelClickKeyBoard, 1);
  WheelGameController* c = WheelGameController::Instance();
  switch (key.LetterType) {
    case KeyboardLetterType::Delete:
      WheelGameEvents::DeleteLetter().Invoke();
      return;
    case KeyboardLetterType::Pass:
      if (c) {
        // The current panel is cancelled before the round moves on.
        if (GamePanel* panel = c->gamePanel.get()) panel->Cancel();
        c->NextRound(true, true);
      }
      return;
    case KeyboardLetterType::Normal:
      break;
  }
  const bool solve = context && context->isSolve;
  // A guess is a single letter: its status is set, the panel starts to leave and the lock blocks
  // further clicks until the next Show. While solving none of this happens, so the player can type
  // letter after letter.
  if (!solve) {
    if (c) {
      c->LetterStatusDic[key.LetterStr] = false;
      if (KeyboardPanel* k = c->keyboardPanel.get()) k->Disable();
    }
    isClickLock = true;
  }
  // Sent last, so listeners find the letter's status already updated and the keyboard already
  // locked.
  WheelGameEvents::ClickNormalLetter().Invoke(key.LetterStr, context ? context->star : 0);
}

// ---- panel ----

void KeyboardPanel::Show(const std::shared_ptr<WheelPanelContext>& context) {
  PlayPanelT<KeyboardPanelContext>::Show(context, false);
  if (NormalKeyBoard* k = keyBoard.get()) k->Show(panelContext);
  if (Button* s = solveBtn.get()) s->gameObject()->SetActive(false);
  if (Image* star = guessStarImg.get()) star->SetColor(Color(1, 1, 1, 1));
  UpdateSolveScore(0);
  const bool solve = panelContext && panelContext->isSolve;
  if (SceneObject* r = guessReward.get()) r->SetActive(!solve);
  RectTransform* rt = RectTransform::Of(*gameObject());
  // Stop a slide that is still running, such as the one from Gone, or it would compete for the
  // position set next.
  DOKill(*rt);
  // Start one panel height below the resting place: a height of 400 gives y = -400, and ComeOver
  // raises it to 0.
  rt->SetAnchoredPosition({rt->anchoredPosition().x, -rt->rect().height});
  SceneObject* group = guessStarGroup.get();
  // When solving, the star grows for 0.7 seconds and the panel rises only after that, taking
  // another 0.2. For a guess the star is hidden and the panel rises straight away.
  if (solve && group) {
    group->transform().SetLocalScale({0, 0, 1});
    group->SetActive(true);
    const Ref<KeyboardPanel> self(this);
    DOScale(group->transform(), 1, 0.7f).SetEase(Ease::kOutBack).OnComplete([self] {
      if (self) self->ComeOver();
    });
  } else {
    if (group) group->SetActive(false);
    ComeOver();
  }
}

void KeyboardPanel::ComeOver() {
  ChangeState(PlayPanelState::Changing);
  RectTransform* rt = RectTransform::Of(*gameObject());
  const Ref<KeyboardPanel> self(this);
  DOAnchorPosY(*rt, 0, 0.2f).SetEase(Ease::kOutSine).OnComplete([self] {
    // The qualified name picks the base version, which completes the showing. KeyboardPanel::Show
    // would start the whole entrance again.
    if (self) self->PlayPanel::Show();
  });
}

void KeyboardPanel::Disable() {
  if (state == PlayPanelState::Disable) return;
  Gone();
}

void KeyboardPanel::Gone() {
  ChangeState(PlayPanelState::Changing);
  // An inactive panel has nothing to animate, so it goes straight to the final state.
  if (!gameObject()->activeInHierarchy()) {
    PlayPanel::Disable();
    return;
  }
  if (SceneObject* group = guessStarGroup.get()) {
    const Ref<SceneObject> g(group);
    DOScale(group->transform(), 0, 0.5f).SetEase(Ease::kInBack).OnComplete([g] {
      if (g) g->SetActive(false);
    });
  }
  RectTransform* rt = RectTransform::Of(*gameObject());
  DOKill(*rt);
  const Ref<KeyboardPanel> self(this);
  // The target is relative to the present position: from y = 0 and a height of 400 it is -400. The
  // earlier slide is stopped first so that it can't move the panel afterwards.
  DOAnchorPosY(*rt, rt->anchoredPosition().y - rt->rect().height, 0.5f)
      .SetEase(Ease::kInBack)
      .OnComplete([self] {
        if (self) self->PlayPanel::Disable();
      });
}

void KeyboardPanel::UpdateKeyBoard() {
  if (NormalKeyBoard* k = keyBoard.get()) k->UpdateKeyBoard();
}

void KeyboardPanel::UpdateSolveScore(int score) {
  Score = score;
  if (Text* t = guessStarTxt.get()) t->SetText(std::to_string(score));
}

// Greys the star and drops the score to 0; the next Show makes the star white again.
void KeyboardPanel::StarExplode() {
  if (Image* star = guessStarImg.get()) star->SetColor(Color(0.7f, 0.7f, 0.7f, 1));
  UpdateSolveScore(0);
}

void KeyboardPanel::SolveComplete(bool shown) {
  if (Button* s = solveBtn.get()) s->gameObject()->SetActive(shown);
}

void KeyboardPanel::OnSolveClickEvent() {
  if (WheelGameController* c = WheelGameController::Instance()) c->CheckAnswer();
}

void KeyboardPanel::ShowBanner(const std::string& text, Color color, float scale) {
  Image* b = banner.get();
  if (!b) return;
  b->gameObject()->SetActive(true);
  b->SetColor(color);
  if (Text* t = bannerTxt.get()) t->SetText(text);
  // The banner grows from nothing, so its scale is reset each time; otherwise a repeated call
  // would start from the size last reached.
  b->transform().SetLocalScale({0, 0, 1});
  DOScale(b->transform(), scale, 0.5f).SetEase(Ease::kOutBack);
}

void KeyboardPanel::ShowPassBanner() { ShowBanner("Time's up: pass!", Style::kAccent, 1); }

void KeyboardPanel::ShowInaccuracyBanner() {
  SoundHelper::PlaySound(SoundNames::WheelWrong, 1);
  ShowBanner("Wrong answer!", Style::kDanger, 1.2f);
}

// Shrinks the banner and then runs the action. With a delay of 1 the action comes after 1 + 0.5 =
// 1.5 seconds, just before the banner is switched off. If there is no banner the action runs
// immediately and the delay is ignored, so the caller's next step isn't lost.
void KeyboardPanel::HideBanner(std::function<void()> action, float delay) {
  Image* b = banner.get();
  if (!b) {
    if (action) action();
    return;
  }
  const Ref<Image> ref(b);
  DOScale(b->transform(), 0, 0.5f)
      .SetEase(Ease::kInBack)
      .SetDelay(delay)
      .OnComplete([ref, action = std::move(action)] {
        if (action) action();
        if (ref) ref->gameObject()->SetActive(false);
      });
}

}  // namespace qv
