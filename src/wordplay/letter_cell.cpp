/*
 * Runs one cell of the crossword board, from building the shared template to the many ways its
 * letter is revealed. A cell is filled through SetInfoByWordLine or ReplaceInfo, and ApplyShowType
 * turns its show type into pictures and text. Hints go in two steps: a ShowHint-style call records
 * the type and dispatches an event with the cell's object, and a separate animation method flies
 * an effect copy here and uncovers the letter. The reveals share tweener_, part_ and isAnimating_,
 * so one runs at a time and StopReveal clears what an earlier one left. Cells with an explanation
 * mark also shake it when idle, and a tap acts for the whole word line.
 */
#include "wordplay/letter_cell.h"

#include <algorithm>
#include <cmath>

#include "core/events/event_names.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/input/input.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/fx/diamond_move_path.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/big_hint_anim.h"
#include "wordplay/board_services.h"
#include "wordplay/word_line.h"
#include "wordplay/word_region.h"

namespace qv {
namespace {

// Switches the Image component and not its object, so children of that object stay visible. An
// empty reference is skipped.
void SetImage(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) i->SetEnabled(on);
}

SceneObject* Child(SceneObject* parent, const char* name, Vector2 size) {
  SceneObject* o = UiKit::Node(name, parent, size);
  return o;
}

}  // namespace

void LetterCell::RegisterMessages() {
  // The static local runs the lambda once however often this is called, so both BuildTemplate and
  // each Awake may call it.
  static const bool registered = [] {
    RegisterMessage("ShowHintAnim", &LetterCell::ShowHintAnim);
    RegisterMessage("ShowBigHintAnim", &LetterCell::ShowBigHintAnim);
    RegisterMessage("ShowAnimate", &LetterCell::ShowAnimate);
    return true;
  }();
  (void)registered;
}

// Builds the inactive cell that others are copied from. The outlines, star and frame start
// disabled and the explanation object inactive, so a copy shows just its background until a show
// type is applied. Decorations refuse raycasts, which leaves taps to the button on the root.
LetterCell* LetterCell::BuildTemplate(SceneObject* parent) {
  RegisterMessages();
  const Vector2 size{kOriginalCellSize, kOriginalCellSize * 1.046f};
  SceneObject* root = UiKit::Node("LetterCell", parent, size);
  root->SetActive(false);
  LetterCell* cell = root->AddComponent<LetterCell>();
  cell->canvasGroup = Ref<CanvasGroup>(root->AddComponent<CanvasGroup>());
  Image* bg = root->AddComponent<Image>();
  bg->SetSpritePath("Sprites/board_cell");
  cell->backgroundImage = Ref<Image>(bg);
  cell->letterCellButton = Ref<Button>(root->AddComponent<Button>());

  // The outlines follow the cell's rounded square, inside its edge.
  SceneObject* highlight = Child(root, "Highlight", size);
  UiKit::Stretch(highlight);
  Image* hl = highlight->AddComponent<Image>();
  hl->SetSpritePath("Sprites/cell_highlight");
  hl->SetColor(Style::kAccent);
  hl->SetRaycastTarget(false);
  hl->SetEnabled(false);
  cell->highlightBgImage = Ref<Image>(hl);

  SceneObject* border = Child(root, "ExplainBorder", size);
  UiKit::Stretch(border);
  Image* bd = border->AddComponent<Image>();
  bd->SetSpritePath("Sprites/cell_highlight");
  bd->SetColor(Style::kCoinGold);
  bd->SetRaycastTarget(false);
  bd->SetEnabled(false);
  cell->explainBorder = Ref<Image>(bd);

  SceneObject* star = Child(root, "Star", {size.x * 0.6f, size.x * 0.6f});
  Image* st = star->AddComponent<Image>();
  st->SetSpritePath("Sprites/star");
  st->SetRaycastTarget(false);
  st->SetEnabled(false);
  cell->starImage = Ref<Image>(st);

  SceneObject* frame = Child(root, "Frame", size);
  UiKit::Stretch(frame);
  Image* fr = frame->AddComponent<Image>();
  fr->SetSpritePath("Sprites/board_cell_filled");
  fr->SetRaycastTarget(false);
  fr->SetEnabled(false);
  cell->frameImage = Ref<Image>(fr);

  // The letter hangs under the frame, so the reveals pop both by scaling the frame's transform.
  // Disabling the frame's Image does not hide the letter, which is why ApplyShowType also empties
  // the text.
  Text* letter = UiKit::Label(frame, "Letter", "", TextStyle::kTitle, size);
  UiKit::Stretch(letter->gameObject());
  letter->SetFontSize(110);
  letter->SetResizeTextForBestFit(true);
  letter->SetResizeTextMaxSize(145);
  letter->SetResizeTextMinSize(20);
  letter->SetFontStyle(FontStyle::kBold);
  letter->SetColor(Style::kTextDark);
  letter->SetRaycastTarget(false);
  cell->alphabet = Ref<Text>(letter);

  // The explanation mark on an open cell: a "?" badge inside the top right corner and, until
  // the word's meaning is bought, its price in the cell's lower half. Sized by FitToSize.
  SceneObject* explain = Child(root, "Explain", size);
  UiKit::Stretch(explain);
  SceneObject* badge = Child(explain, "Badge", {kBadgeShare * size.x, kBadgeShare * size.x});
  RectTransform::Of(*badge)->SetAnchors({1, 1}, {1, 1});
  Image* eimg = badge->AddComponent<Image>();
  eimg->SetSpritePath("Sprites/circle");
  eimg->SetColor(Style::kAccent);
  eimg->SetRaycastTarget(false);
  Text* mark = UiKit::Label(badge, "Mark", "?", TextStyle::kButton, {64, 64});
  UiKit::Stretch(mark->gameObject());
  mark->SetResizeTextForBestFit(true);
  mark->SetResizeTextMinSize(12);
  mark->SetRaycastTarget(false);
  // A small dark chip, the coin and the number centred together in it.
  SceneObject* price = Child(explain, "Price", {kPriceChip.x, kPriceChip.y});
  RectTransform::Of(*price)->SetAnchors({0.5f, 0}, {0.5f, 0});
  Image* chip = price->AddComponent<Image>();
  chip->SetSpritePath("Sprites/counter_bg");
  chip->SetRaycastTarget(false);
  // The coin is 10 lower than the chip, leaving 5 above and below, and its left edge sits 8 in
  // from the chip's left.
  const float coinSide = kPriceChip.y - 10;
  Image* coin = UiKit::Picture(price, "Coin", "Sprites/coin", {coinSide, coinSide},
                               {-kPriceChip.x / 2 + 8 + coinSide / 2, 0});
  coin->SetRaycastTarget(false);
  // The number fills the rest of the chip: with width w and coin side c, a box of w - c - 12
  // shifted by c / 2 + 2 starts exactly at the coin's right edge and stops 4 short of the chip's
  // right edge.
  Text* amount = UiKit::Label(price, "Count", std::to_string(kExplainPrice), TextStyle::kCount,
                              {kPriceChip.x - coinSide - 12, kPriceChip.y});
  RectTransform::Of(*amount->gameObject())->SetAnchoredPosition({coinSide / 2 + 2, 0});
  amount->SetFontSize(30);
  amount->SetColor(Style::kTextLight);
  amount->SetRaycastTarget(false);
  cell->explainImg = Ref<SceneObject>(explain);
  cell->explainQuestion = Ref<SceneObject>(badge);
  cell->explainPrice = Ref<SceneObject>(price);
  explain->SetActive(false);
  cell->FitToSize(kOriginalCellSize);
  return cell;
}

// Copies the part references and the letter's data by hand. Running state such as the sequences,
// the flying part and the listening flag is left at its defaults, so a copy never holds a handle
// to the source's animation. The references still point at the source's children until OnCloned
// maps them, so a new reference field needs a line in both methods.
std::unique_ptr<Component> LetterCell::Clone() const {
  auto copy = std::make_unique<LetterCell>();
  copy->frameImage = frameImage;
  copy->backgroundImage = backgroundImage;
  copy->starImage = starImage;
  copy->explainImg = explainImg;
  copy->explainQuestion = explainQuestion;
  copy->explainPrice = explainPrice;
  copy->alphabet = alphabet;
  copy->highlightBgImage = highlightBgImage;
  copy->explainBorder = explainBorder;
  copy->canvasGroup = canvasGroup;
  copy->letterCellButton = letterCellButton;
  copy->letterInfo_ = letterInfo_;
  copy->parentAnswer_ = parentAnswer_;
  copy->showType_ = showType_;
  return copy;
}

void LetterCell::OnCloned(const CloneMap& map) {
  frameImage = map.Map(frameImage);
  backgroundImage = map.Map(backgroundImage);
  starImage = map.Map(starImage);
  explainImg = map.Map(explainImg);
  explainQuestion = map.Map(explainQuestion);
  explainPrice = map.Map(explainPrice);
  alphabet = map.Map(alphabet);
  highlightBgImage = map.Map(highlightBgImage);
  explainBorder = map.Map(explainBorder);
  canvasGroup = map.Map(canvasGroup);
  letterCellButton = map.Map(letterCellButton);
}

void LetterCell::Awake() {
  RegisterMessages();
  if (Button* b = letterCellButton.get()) {
    // The handler holds a Ref and looks the cell up on each click, so a click arriving after the
    // cell is gone does nothing.
    b->onClick().AddListener([self = Ref<LetterCell>(this)] {
      if (LetterCell* c = self.get()) c->OnClick();
    });
  }
  AppGlobals::EventDispatcher().AddEventListener(EventNames::SHOW_EXPLAIN_MARK_ANIM, this,
                                                 &LetterCell::OnShowExplainMarkAnim);
  listening_ = true;
}

void LetterCell::OnDestroy() { Dispose(); }

// May run more than once: the listening flag lets the event listener be removed only if Awake
// added it and it is still there.
void LetterCell::Dispose() {
  explainSequence_.Kill();
  if (Button* b = letterCellButton.get()) b->onClick().RemoveAllListeners();
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::SHOW_EXPLAIN_MARK_ANIM, this,
                                                      &LetterCell::OnShowExplainMarkAnim);
    listening_ = false;
  }
}

void LetterCell::SetScale(float s) { transform().SetLocalScale({s, s, 1}); }

void LetterCell::SetExplainMark(bool on) {
  if (SceneObject* e = explainImg.get()) {
    if (e->activeSelf() != on) e->SetActive(on);
  }
}

// Sets the resting look for a type, without animation. Whatever the type, the cell ends at scale 0
// and full alpha, so it stays invisible until something calls SetScale with a real size.
void LetterCell::ApplyShowType(ShowType type) {
  showType_ = type;
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
  SetScale(0);
  if (type == ShowType::None) {
    SetImage(frameImage, false);
    // Only a cell with no shown letter displays its star; the other branch and ShowLetterNow hide
    // it behind the letter.
    SetImage(starImage, letterInfo_.bonusType == BonusType::Star);
    if (Text* t = alphabet.get()) t->SetText("");
  } else {
    SetImage(frameImage, true);
    SetExplainMark(false);
    SetImage(starImage, false);
    if (Text* t = alphabet.get()) t->SetText(letterInfo_.letter());
  }
}

// Swaps the cell's content to the letter without touching scale, alpha or showType_, so each
// reveal can call it at the moment that suits its own timeline.
void LetterCell::ShowLetterNow() {
  SetImage(frameImage, true);
  SetImage(starImage, false);
  SetExplainMark(false);
  if (Text* t = alphabet.get()) t->SetText(letterInfo_.letter());
}

void LetterCell::SetInfoByWordLine(const BonusLetter& letter, bool isLast, bool hasExplanation) {
  isAnimating_ = false;
  letterInfo_ = letter;
  // A letter given as a bonus is visible from the start as a Placeholder; other cells begin
  // covered.
  ApplyShowType(letter.bonusType == BonusType::Letter ? ShowType::Placeholder : ShowType::None);
  // Must follow ApplyShowType, which hides the mark for types other than None but leaves it alone
  // for None. Setting it here on every call also clears a mark left from the cell's previous word.
  SetExplainMark(isLast && hasExplanation && !IsShown());
}

// Swaps the letter data on a cell already in use. Without markAnswer the text and pictures stay as
// they were, and only the stored info and the explanation mark change.
void LetterCell::ReplaceInfo(const BonusLetter& letter, bool isLast, bool hasExplanation,
                             bool markAnswer) {
  isAnimating_ = false;
  letterInfo_ = letter;
  if (markAnswer) ApplyShowType(ShowType::Answer);
  SetExplainMark(isLast && hasExplanation && !IsShown());
}

ShowType LetterCell::TryRestore(ShowType type) {
  ApplyShowType(type);
  return type;
}

// Ends the current reveal: the sequence is killed before the flying copy is destroyed, so no tween
// goes on moving a destroyed object. It does not clear isAnimating_; callers deal with that flag
// themselves.
void LetterCell::StopReveal() {
  if (tweener_.IsActive()) tweener_.Kill();
  tweener_ = Sequence();
  if (SceneObject* p = part_.get()) SceneObject::Destroy(p);
  part_.reset();
}

void LetterCell::Show() {
  StopReveal();
  ApplyShowType(ShowType::Answer);
}

// Counts the cell as answered while keeping it invisible through alpha 0. The reveal that follows
// brings the alpha back, as Animate does at once and AnimShowLetter does by fading.
void LetterCell::SetShowAnswer() {
  showType_ = ShowType::Answer;
  SetImage(frameImage, true);
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(0);
}

void LetterCell::SetGameType(PlayStatsGameType type) {
  if (Image* bg = backgroundImage.get()) {
    bg->SetSpritePath(type == PlayStatsGameType::GambleChallenge ? "Sprites/card"
                                                                 : "Sprites/board_cell");
  }
}

void LetterCell::SetHightlight(bool on) { SetImage(highlightBgImage, on); }

// Scales the letter's transform instead of changing its font size: a size equal to
// kOriginalCellSize gives 1, half of it gives 0.5.
void LetterCell::SetAlphabetSize(float size) {
  if (Text* t = alphabet.get()) {
    const float s = size / kOriginalCellSize;
    t->transform().SetLocalScale({s, s, s});
  }
}

// Refits the mark to a cell of this width; call it whenever the cell size changes. The badge is
// resized and its text limit recomputed, while the price tag is merely scaled.
void LetterCell::FitToSize(float width) {
  const float side = std::round(width * kBadgeShare);
  const float inset = std::round(width * kBadgeInset);
  if (SceneObject* badge = explainQuestion.get()) {
    RectTransform* rt = RectTransform::Of(*badge);
    rt->SetSizeDelta({side, side});
    // The badge is anchored to the top right corner, so both offsets are negative: the inset plus
    // half a side.
    rt->SetAnchoredPosition({-inset - side / 2, -inset - side / 2});
    if (SceneObject* mark = badge->FindPath("Mark")) {
      mark->GetComponent<Text>()->SetResizeTextMaxSize(static_cast<int>(side * 0.72f));
    }
  }
  if (SceneObject* price = explainPrice.get()) {
    // The tag is laid out at the original cell size and scaled with the cell.
    const float s = width / kOriginalCellSize;
    price->transform().SetLocalScale({s, s, 1});
    // Measured up from the bottom edge, where the tag is anchored: a cell 100 wide puts it at 20.
    RectTransform::Of(*price)->SetAnchoredPosition({0, width * 0.2f});
  }
}

void LetterCell::ShowExplainPrice(bool on) {
  if (SceneObject* price = explainPrice.get()) {
    if (price->activeSelf() != on) price->SetActive(on);
  }
}

bool LetterCell::HasExplain() const {
  const SceneObject* e = explainImg.get();
  return !IsShown() && e && e->activeSelf();
}

void LetterCell::Recycle() {
  StopReveal();
  // StopReveal leaves this flag as it is, and a pooled cell that kept it set would turn away its
  // next reveals.
  isAnimating_ = false;
}

// Makes a sequence that runs at kFastSpeed up to slowAt and at normal speed after it. Times given
// to the sequence are its own time, not real seconds: with slowAt 0.5, a flight of 1.0 covers its
// first half fast and its second half normally. LinkTo ties it to the cell, which matters because
// the reveals' callbacks capture a raw this.
Sequence LetterCell::FastSequence(float slowAt) {
  Sequence s = Sequence::Create();
  s.SetTimeScale(kFastSpeed);
  s.InsertCallback(slowAt, [s]() mutable { s.SetTimeScale(1); });
  LinkTo(s, *this);
  return s;
}

// Pops the letter in after the delay: the frame grows from nothing to kPopScale in 0.25, then
// settles at 1 in another 0.25. Other reveals end by calling this with delay 0.
void LetterCell::Animate(float delay) {
  if (isAnimating_) return;
  isAnimating_ = true;
  StopReveal();
  Transform* frame = frameImage ? &frameImage->transform() : nullptr;
  // Shrunk before ShowLetterNow enables the frame, so the letter does not appear at full size
  // during the delay.
  if (frame) frame->SetLocalScale({0, 0, 1});
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
  ShowLetterNow();
  SetScale(1);
  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  s.AppendInterval(delay);
  if (frame) {
    s.Append(DOScale(*frame, kPopScale, 0.25f));
    s.Append(DOScale(*frame, 1, 0.25f));
  } else {
    // Takes as long as the two scale steps, so the closing callback comes at the same time with or
    // without a frame.
    s.AppendInterval(0.5f);
  }
  s.AppendCallback([this] {
    isAnimating_ = false;
    TryShowCollectionAnim();
  });
  tweener_ = s;
}

// Fades the letter in over 0.4 instead of popping it. The group fades from whatever alpha it has,
// which is 0 after SetShowAnswer, and the frame fades alongside it.
void LetterCell::AnimShowLetter(bool animate, std::function<void()> done) {
  if (isAnimating_) return;
  SetImage(frameImage, true);
  isAnimating_ = true;
  StopReveal();
  SetImage(starImage, false);
  ShowLetterNow();
  SetScale(1);
  if (!animate) {
    isAnimating_ = false;
    return;
  }
  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  if (CanvasGroup* g = canvasGroup.get())
    s.Append(DOFade(*g, 1, 0.4f));
  else
    s.AppendInterval(0.4f);
  if (Image* f = frameImage.get()) {
    f->SetAlpha(0);
    s.Join(DOFade(*f, 1, 0.4f));
  }
  s.AppendCallback([this, done = std::move(done)] {
    isAnimating_ = false;
    TryShowCollectionAnim();
    if (done) done();
  });
  tweener_ = s;
}

// Starts no animation itself: it records the type and announces the cell, with the answer as event
// data. The letter stays covered until one of the animation methods runs.
void LetterCell::ShowHint() {
  if (isAnimating_) return;
  StopReveal();
  showType_ = ShowType::Hint;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HINT_PLAY_ONE, gameObject(),
                                                  parentAnswer_);
}

void LetterCell::ShowBigHint(int index, int total) {
  if (isAnimating_) return;
  // ShowBigHintAnim reads both values for its timing, so they must be stored before the event goes
  // out.
  bigHintIndex_ = index;
  maxHintCount_ = total;
  StopReveal();
  showType_ = ShowType::BigHint;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HINT_PLAY_MORE, gameObject(),
                                                  parentAnswer_);
}

void LetterCell::ShowHintAnimate(bool /*isLast*/) {
  if (isAnimating_) return;
  StopReveal();
  showType_ = ShowType::Answer;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HINT_PLAY_ALL, gameObject());
}

namespace {
// A copy of an effect, made under `under` at its origin and moved under `to` keeping its place.
SceneObject* EffectCopy(SceneObject* effect, SceneObject* under, SceneObject* to) {
  SceneObject* copy = SceneObject::Instantiate(*effect, under);
  copy->transform().SetLocalPosition({0, 0, 0});
  // The true argument keeps the world position, so the copy starts its flight from the effect's
  // place although its parent is now another one. With a null target it stays under the first
  // parent.
  if (to) copy->SetParent(to, true);
  return copy;
}
}  // namespace

// Timeline in sequence time: flight 0 to 1.0, growth to kPopScale until 1.35, settling until 1.55.
// The whole cell is scaled here, not just the frame.
void LetterCell::ShowAnimate(SceneObject* effect) {
  if (isAnimating_) return;
  isAnimating_ = true;
  SceneObject* copy = effect ? EffectCopy(effect, effect, effect->parent()) : nullptr;
  if (copy) copy->SetActive(false);
  part_ = Ref<SceneObject>(copy);
  Sequence s = FastSequence(0.5f);
  if (copy) {
    auto path = DiamondMovePath::GetDiamondMovePath(
        copy->transform().position(), transform().position(), DiamondPathStyle::Circle);
    s.Append(DOPath(copy->transform(), path, 1.0f));
  } else {
    s.AppendInterval(1.0f);
  }
  s.Append(DOScale(transform(), kPopScale, 0.35f));
  s.Append(DOScale(transform(), 1, 0.2f));
  // Placed where the flight ends and the pop begins: the letter is swapped in and the cell set to
  // scale 0, so it grows from nothing as the flying copy disappears.
  s.InsertCallback(1.0f, [this] {
    ShowLetterNow();
    if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
    SetScale(0);
    if (SceneObject* p = part_.get()) SceneObject::Destroy(p);
    part_.reset();
  });
  s.AppendCallback([this] {
    isAnimating_ = false;
    TryShowCollectionAnim();
  });
  tweener_ = s;
}

// isAnimating_ is left unset during the flight on purpose of the last step: Animate returns at
// once when the flag is set, and the letter would never appear.
void LetterCell::ShowHintAnim(SceneObject* trail) {
  if (isAnimating_) return;
  SceneObject* copy =
      trail ? EffectCopy(trail, trail, trail->Ancestor(3) ? trail->Ancestor(3) : trail->parent())
            : nullptr;
  if (copy) copy->SetActive(true);
  part_ = Ref<SceneObject>(copy);
  Sequence s = FastSequence(0.3f);
  if (copy) {
    auto path = DiamondMovePath::GetDiamondMovePath(
        copy->transform().position(), transform().position(), DiamondPathStyle::Circle);
    s.Append(DOPath(copy->transform(), path, 1.0f));
  } else {
    s.AppendInterval(1.0f);
  }
  s.AppendCallback([this] {
    SoundHelper::PlaySoundEffect(SoundNames::HINT_WORD_SHOW);
    // Animate calls StopReveal, which also destroys the flying copy, so no separate cleanup is
    // needed here.
    Animate(0);
  });
  tweener_ = s;
}

void LetterCell::ShowHammerHintAnim(SceneObject* effect) {
  if (isAnimating_) return;
  showType_ = ShowType::HammerHint;
  SceneObject* copy = effect ? EffectCopy(effect, effect, effect->parent()) : nullptr;
  if (copy) copy->SetActive(true);
  part_ = Ref<SceneObject>(copy);
  Transform* frame = frameImage ? &frameImage->transform() : nullptr;
  Sequence s = FastSequence(0.5f);
  if (copy) {
    auto path = DiamondMovePath::GetDiamondMovePath(
        copy->transform().position(), transform().position(), DiamondPathStyle::Circle);
    s.Append(DOPath(copy->transform(), path, 1.0f));
  } else {
    s.AppendInterval(1.0f);
  }
  s.AppendCallback([] { SoundHelper::PlaySoundEffect(SoundNames::HINT_WORD_SHOW); });
  if (CanvasGroup* g = canvasGroup.get()) s.Append(DOFade(*g, 1, 0.3f));
  if (frame) {
    s.Join(DOScale(*frame, kPopScale, 0.35f));
    s.Append(DOScale(*frame, 1, 0.2f));
  }
  // Runs at the end of the flight, at 1.0, while the fade and the pop begin. The star's collection
  // starts here too, without waiting for the pop to finish.
  s.InsertCallback(1.0f, [this, frame] {
    ShowLetterNow();
    SetScale(1);
    if (frame) frame->SetLocalScale({0, 0, 1});
    if (SceneObject* p = part_.get()) {
      p->SetActive(false);
      SceneObject::Destroy(p);
    }
    part_.reset();
    TryShowCollectionAnim();
  });
  tweener_ = s;
}

void LetterCell::ShowCarHintAnim(SceneObject* car) {
  if (isAnimating_) return;
  SceneObject* copy = car ? EffectCopy(car, car->parent(), nullptr) : nullptr;
  if (copy) copy->SetActive(true);
  part_ = Ref<SceneObject>(copy);
  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  if (copy)
    s.Append(DOMove(copy->transform(), transform().position(), 1.0f));
  else
    s.AppendInterval(1.0f);
  // As with the hint trail, Animate removes the car copy and needs isAnimating_ to be unset when
  // it is called.
  s.AppendCallback([this] { Animate(0); });
  tweener_ = s;
}

// Flies a light to a fixed spot, lets it point at this cell, then pops the letter. Each index adds
// 0.25, so the letters open one after another. In sequence time, index 2 of 5 gives k = 0.5: the
// light turns at 1.0, the letter appears at 2.5, the light is hidden from 2.9 and its copy
// destroyed at 3.3.
void LetterCell::ShowBigHintAnim(SceneObject* sphere) {
  if (isAnimating_) return;
  SceneObject* holder = gameObject()->Ancestor(4);
  SceneObject* copy = sphere ? EffectCopy(sphere, sphere, holder) : nullptr;
  if (copy) copy->SetActive(true);
  part_ = Ref<SceneObject>(copy);
  BigHintAnim* light = copy ? copy->GetComponent<BigHintAnim>() : nullptr;
  // Held as a Ref because the copy can be destroyed before the later callbacks run; each of them
  // checks it again.
  Ref<BigHintAnim> lightRef(light);
  // The board may be shrunk to fit: the light grows back so it reads at the same size.
  SceneObject* boardRect = gameObject()->Ancestor(2);
  const float b = boardRect ? boardRect->transform().localScale().x : 1.f;
  float size = 1;
  Vector3 grown{1, 1, 1};
  // A board at scale 0.8 gives size 1.2, so the light is started with 2.4 and grows to 1.2. Near
  // scale 1 only the start value changes, to 2.2. On an enlarged board the target is the inverse
  // of the copy's own scale, with zero axes guarded against division.
  if (b < 0.99f) {
    size = 2 - b;
    grown = {size, size, size};
  } else if (b < 1.01f) {
    size = 1.1f;
  } else if (copy) {
    const Vector3 own = copy->transform().localScale();
    grown = {own.x != 0 ? 1 / own.x : 1, own.y != 0 ? 1 / own.y : 1, own.z != 0 ? 1 / own.z : 1};
  }
  if (light) light->Init(2 * size, bigHintIndex_, maxHintCount_);
  Transform* frame = frameImage ? &frameImage->transform() : nullptr;
  if (frame) frame->SetLocalScale({0, 0, 1});
  const float k = 0.25f * static_cast<float>(bigHintIndex_);
  Sequence s = FastSequence(0.5f);
  if (copy && holder) {
    // Compares the screen's shape with 1080 by 1920, which gives 1. A 1080 by 2400 screen gives
    // 0.8, so the sideways offset shrinks from 4.6 to 3.68; wider screens are held at 4.6.
    const float a = (1920.f / Screen::height()) * Screen::width() / 1080.f;
    const float ox = a > 1 ? -4.6f : -4.6f * a;
    const Vector3 target = holder->transform().position() - Vector3{ox, 7.4f, 0};
    s.Append(DOMove(copy->transform(), target, 1.0f));
    s.Join(DOScale(copy->transform(), grown, 1.0f));
    if (RectTransform* crt = RectTransform::Of(*copy))
      s.Join(DOSizeDelta(*crt, crt->sizeDelta() * 2.f, 1.0f));
  } else {
    s.AppendInterval(1.0f);
  }
  s.AppendCallback([this, lightRef] {
    if (BigHintAnim* l = lightRef.get()) {
      l->BigHintLight(transform().position(), bigHintIndex_);
      l->PlayBigHintRotate();
    }
    SoundHelper::PlaySoundEffect(SoundNames::BIG_HINT_ROTATE);
  });
  // Together with the 1.0 flight this puts the pop at 2.0 + k, the same moment at which the
  // inserted callback below shows the letter.
  s.AppendInterval(1.0f + k);
  s.AppendCallback([this] {
    SoundHelper::PlaySoundEffect(SoundNames::HINT_WORD_SHOW);
    if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
  });
  if (frame) {
    s.Append(DOScale(*frame, kPopScale, 0.25f));
    s.Append(DOScale(*frame, 1, 0.25f));
  }
  s.InsertCallback(2.0f + k, [this, lightRef] {
    ShowLetterNow();
    SetScale(1);
    if (BigHintAnim* l = lightRef.get()) l->LightImageAlpha();
  });
  s.InsertCallback(2.4f + k, [lightRef] {
    if (BigHintAnim* l = lightRef.get()) l->HideBigHintAnim();
  });
  s.InsertCallback(2.8f + k, [this] {
    if (SceneObject* p = part_.get()) {
      p->SetActive(false);
      SceneObject::Destroy(p);
    }
    part_.reset();
  });
  // Timed by the total and not by this cell's index, so cells given the same total collect their
  // stars at the same sequence time: a total of 5 gives 4.05.
  s.InsertCallback(2.8f + 0.25f * static_cast<float>(maxHintCount_),
                   [this] { TryShowCollectionAnim(); });
  tweener_ = s;
}

// Sends the star to the board's collection animation, at most once while the flag stays cleared,
// so every reveal may call it. The flag is cleared before the board is looked up, so the chance is
// used up even when there is no board.
void LetterCell::TryShowCollectionAnim() {
  if (letterInfo_.bonusType != BonusType::Star || !isFirstShowCollectionAnim_) return;
  isFirstShowCollectionAnim_ = false;
  if (WordRegion* board = WordRegion::instance()) {
    // The star's image is already hidden by ShowLetterNow, but its transform still gives the place
    // and scale to start from.
    if (Image* star = starImage.get()) {
      RectTransform* rt = RectTransform::Of(*star);
      board->ShowCollectionAnim(rt ? rt->size() : Vector2{80, 80}, star->transform().position(),
                                star->transform().localScale());
    }
  }
}

// Rocks the badge in five steps of 0.1, half a unit of time in all, ending at the angle of 1 it
// starts from. Any shake in progress is dropped first, so two never turn the badge together.
void LetterCell::ShakeExplainMark() {
  explainSequence_.Kill();
  SceneObject* qo = explainQuestion.get();
  if (!qo) return;
  Transform* q = &qo->transform();
  q->SetLocalEulerAngles({0, 0, 1});
  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  for (float z : {0.f, -30.f, 30.f, -30.f, 1.f}) s.Append(DOLocalRotate(*q, {0, 0, z}, 0.1f));
  explainSequence_ = s;
}

void LetterCell::ResetExplainMark() {
  accumulatedTime_ = 0;
  explainSequence_.Kill();
  if (SceneObject* q = explainQuestion.get()) {
    // Not stored in explainSequence_, so Update does not take this short return for a shake and
    // starts counting idle time straight away.
    Sequence s = Sequence::Create();
    LinkTo(s, *this);
    s.Append(DOLocalRotate(q->transform(), {0, 0, 1}, 0.1f));
  }
}

// Shakes the mark again after each idle spell of kExplainIdle. Time counts only while the mark is
// visible and no shake is playing, and a press or release anywhere on the screen starts it over.
void LetterCell::Update() {
  SceneObject* e = explainImg.get();
  if (!e || !e->activeSelf()) return;
  if (Input::GetMouseButtonDown(0)) ResetExplainMark();
  if (Input::GetMouseButtonUp(0)) accumulatedTime_ = 0;
  if (!explainSequence_.IsPlaying()) {
    if (accumulatedTime_ >= kExplainIdle) {
      ShakeExplainMark();
      accumulatedTime_ = 0;
    } else {
      accumulatedTime_ += Time::deltaTime();
    }
  }
}

void LetterCell::OnShowExplainMarkAnim(AppEventBase& /*event*/) {
  SceneObject* e = explainImg.get();
  if (!e || !e->activeSelf()) return;
  ShakeExplainMark();
  // Restarts the idle count so that Update does not add another shake right after the requested
  // one.
  accumulatedTime_ = 0;
}

// A tap on any cell acts for the whole line. A marked cell leads to the explanation; with no mark,
// a line that still has covered letters ignores the tap, and a fully shown word opens the
// dictionary if it has a definition.
void LetterCell::OnClick() {
  SceneObject* parent = gameObject()->parent();
  WordLine* line = parent ? parent->GetComponent<WordLine>() : nullptr;
  if (!line) return;
  bool anyHidden = false;
  for (const Ref<LetterCell>& c : line->letterCells()) {
    LetterCell* cell = c.get();
    if (!cell) continue;
    if (cell->HasExplain()) {
      OnExplainClick(*line);
      cell->ResetExplainMark();
      return;
    }
    // Only noted here, because a marked cell may come later in the line and takes precedence over
    // covered ones.
    anyHidden = anyHidden || !cell->IsShown();
  }
  if (anyHidden) return;
  BoardServices& services = BoardServices::Get();
  const std::string& word = line->answerInfo() ? line->answerInfo()->word : parentAnswer_;
  if (services.HasDefinition(word)) services.OpenDictionary(word);
}

// Opens the word's explanation, charging for it the first time. Words already in the explained
// list are free; otherwise the price is taken, or the no-coins dialog opens and no explanation
// event is sent.
void LetterCell::OnExplainClick(WordLine& line) {
  BoardServices& services = BoardServices::Get();
  const std::string word = line.answerInfo() ? line.answerInfo()->word : parentAnswer_;
  std::vector<std::string>* explained = services.ExplainedWords();
  const bool listed =
      explained && std::find(explained->begin(), explained->end(), word) != explained->end();
  if (listed) {
    // For whole coins this means at least the price, so a balance of exactly kExplainPrice is
    // enough.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::EXPLAIN_CLICK, &line);
  } else if (UserItems::GetCredits() > kExplainPrice - 1) {
    if (explained) explained->push_back(word);
    UserItems::AddCredits(-kExplainPrice, true, true);
    // Paid once: later taps on the word are free, so the price goes.
    for (const Ref<LetterCell>& c : line.letterCells()) {
      if (LetterCell* cell = c.get()) cell->ShowExplainPrice(false);
    }
    if (UserBehaviorStats* stats = UserBehaviorStats::Current())
      stats->AddLevelCostCoins(kExplainPrice);
    // Saved after the word is listed and the coins are taken, and before listeners react to the
    // click.
    services.SaveProgress();
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::EXPLAIN_CLICK, &line);
  } else {
    services.OpenNoCoinsDialog();
  }
  // Reached in all three cases, so the reports count taps on the mark, not purchases.
  if (auto bridge = AppGlobals::PlatformAPI) bridge->ReportEvent("explain", "click", word);
  BehaviorLog::recordUserBehavior("explain_click", word, "");
}

}  // namespace qv
