/*
 * Runs a spin as a chain of stages, each started by a callback of the one before: ComeOver slides
 * the frame in, ShowStrip rebuilds the cells and draws the outcome, OnSpinEvent scrolls,
 * OnComplete lights the winning cell, and Gone slides the frame out and raises SpinResult. The
 * outcome is fixed before the strip moves, and ScrollRows turns it into a distance. While the
 * strip falls, UpdateRowsAndRecycle reuses the five cells and keeps currentMinIndex in step with
 * the position. The stages share spinSeq and replace it, so they must run one after another.
 */
#include "events/wheel/wheel_reel.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/time/delay_scheduler.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

SceneObject* MakeCell(SceneObject* strip, Vector2 size) {
  SceneObject* o = UiKit::Node("Cell", strip, size);
  Image* bg = o->AddComponent<Image>();
  bg->SetSpritePath("Sprites/rounded");
  bg->SetType(Image::Type::kSliced);
  bg->SetColor(Style::kSurface);
  bg->SetRaycastTarget(false);
  Image* frame = UiKit::Picture(o, "Frame", "Sprites/rounded", size - Vector2{16, 16});
  frame->SetType(Image::Type::kSliced);
  frame->SetColor(Style::kCoinGoldLight);
  Image* light = UiKit::Picture(o, "Light", "Sprites/rounded", size + Vector2{16, 16});
  light->SetType(Image::Type::kSliced);
  light->SetColor(Color(1, 0.9f, 0.3f, 0.8f));
  light->gameObject()->SetActive(false);
  Image* star = UiKit::Picture(o, "Star", "Sprites/star", {90, 90}, {-70, 0});
  Image* special = UiKit::Picture(o, "Special", "Sprites/circle", {90, 90}, {-70, 0});
  Text* label = UiKit::PlacedLabel(o, "Label", TextStyle::kTitle, {160, 110}, {50, 0});
  SpinCell* cell = o->AddComponent<SpinCell>();
  cell->bgImg = Ref<Image>(bg);
  cell->frameImg = Ref<Image>(frame);
  cell->lightFrameImg = Ref<Image>(light);
  cell->starImg = Ref<Image>(star);
  cell->specialImg = Ref<Image>(special);
  cell->spinItemTxt = Ref<Text>(label);
  return o;
}

}  // namespace

// ---- SpinCell ----

RectTransform* SpinCell::rect() const { return RectTransform::Of(*gameObject()); }

void SpinCell::OnCloned(const CloneMap& map) {
  spinItemTxt = map.Map(spinItemTxt);
  starImg = map.Map(starImg);
  lightFrameImg = map.Map(lightFrameImg);
  bgImg = map.Map(bgImg);
  frameImg = map.Map(frameImg);
  specialImg = map.Map(specialImg);
  // The copied handle came from the original's blink; a fresh one keeps the clone from killing
  // that animation.
  mainTween = Sequence();
}

void SpinCell::SetItem(const SpinItem& outcome) {
  item = outcome;
  const bool star = outcome.type == SpinItemType::Star;
  if (Image* s = starImg.get()) s->gameObject()->SetActive(star);
  if (Image* s = specialImg.get()) {
    s->gameObject()->SetActive(!star);
    // Star has no entry here, so the index is the enum value less 1: Pass is 2 and takes entry 1.
    // Both colour tables depend on the order of SpinItemType.
    static const Color kSpecial[] = {Style::kSecondary, Style::kPrimary, Style::kDanger};
    if (!star) s->SetColor(kSpecial[static_cast<int>(outcome.type) - 1]);
  }
  if (Image* f = frameImg.get()) {
    static const Color kFrames[] = {Style::kCoinGoldLight, Style::kSecondaryLight,
                                    Style::kPrimaryLight, Style::kDanger};
    f->SetColor(kFrames[static_cast<int>(outcome.type)]);
  }
  if (Text* t = spinItemTxt.get()) t->SetText(outcome.DisplayTxt());
}

void SpinCell::Preload() {
  mainTween.Kill();
  if (Image* l = lightFrameImg.get()) l->gameObject()->SetActive(false);
}

// Puts other directly above this cell: with a height of 150 and a spacing of 20 it lands 170
// higher. AppendCell does the same downwards.
void SpinCell::InsetCell(SpinCell& other, float spacing) const {
  const Vector2 p = rect()->anchoredPosition();
  other.rect()->SetAnchoredPosition({p.x, p.y + rect()->rect().height + spacing});
}

void SpinCell::AppendCell(SpinCell& other, float spacing) const {
  const Vector2 p = rect()->anchoredPosition();
  other.rect()->SetAnchoredPosition({p.x, p.y - rect()->rect().height - spacing});
}

void SpinCell::Prize() {
  Image* light = lightFrameImg.get();
  if (!light) return;
  light->gameObject()->SetActive(true);
  // A blink still running is killed first, or two endless loops would change the same light.
  mainTween.Kill();
  mainTween = Sequence::Create();
  mainTween.AppendCallback([light = Ref<Image>(light)] {
    if (light) light->SetAlpha(0);
  });
  mainTween.AppendInterval(0.4f);
  mainTween.AppendCallback([light = Ref<Image>(light)] {
    if (light) light->SetAlpha(1);
  });
  mainTween.AppendInterval(0.4f);
  mainTween.SetLoops(-1);
  LinkTo(mainTween, *this);
  DOScale(transform(), 1.2f, 0.3f).SetEase(Ease::kOutBack);
}

// ---- SpinLightDotsAnimation ----

Task SpinLightDotsAnimation::Chase() {
  for (;;) {
    co_await WaitSeconds(0.2f);
    ++step;
    for (size_t i = 0; i < lightDots.size(); ++i) {
      if (Image* d = lightDots[i].get()) {
        // The parity of step swaps the two halves: at step 1 dots 1, 3 and 5 are bright, at step 2
        // dots 0, 2 and 4.
        const bool on = (static_cast<int>(i) + step % 2) % 2 == 0;
        d->SetAlpha(1);
        d->SetColor(on ? Color(1, 0.95f, 0.5f, 1) : Color(0.6f, 0.45f, 0.9f, 1));
      }
    }
  }
}

Task SpinLightDotsAnimation::Blink() {
  for (;;) {
    co_await WaitSeconds(0.2f);
    ++step;
    for (const Ref<Image>& dot : lightDots) {
      // The dots switch together, hidden on even steps and full on odd ones, which is why Chase
      // sets alpha back to 1.
      if (Image* d = dot.get()) d->SetAlpha(static_cast<float>(step % 2));
    }
  }
}

void SpinLightDotsAnimation::PlaySpinAnimation() {
  // Without this stop the old loop would go on, and both would write to the same lamps.
  animatorCoroutine.Stop();
  animatorCoroutine = StartTask(Chase());
}

void SpinLightDotsAnimation::PlayCompleteAnimation() {
  animatorCoroutine.Stop();
  animatorCoroutine = StartTask(Blink());
}

// ---- GameSpin ----

const std::array<SpinItem, GameSpin::kOutcomes>& GameSpin::spinConfigs() {
  static const std::array<SpinItem, kOutcomes> table = [] {
    std::array<SpinItem, kOutcomes> t;
    for (int i = 0; i < kOutcomes; ++i)
      t[static_cast<size_t>(i)] = SpinItem(SpinItemType::Star, i + 1);
    return t;
  }();
  return table;
}

// The result plus 1, modulo 9, equals index, which matches the labels that recycling gives. With a
// minimum of 20, r is 2: index 2 gives 19 rows and index 8 gives 25, while index 0 lies below r,
// takes a further turn and gives 26. The nine outcomes cover 19 to 27 rows.
int GameSpin::ScrollRows(int index, int minSpinCount) {
  const int r = minSpinCount % kOutcomes;
  if (index >= r) return (index - r) + minSpinCount - 1;
  return (index - r + minSpinCount) + kOutcomes - 1;
}

const SpinItem& GameSpin::LabelAt(int a) {
  // Recycled rows count downwards, so a is negative there: -20 becomes 20, then 2, which is Star
  // 3.
  return spinConfigs()[static_cast<size_t>(std::abs(a) % kOutcomes)];
}

float GameSpin::StripY() const {
  SceneObject* strip = scrollContent.get();
  return strip ? RectTransform::Of(*strip)->anchoredPosition().y : 0;
}

void GameSpin::Start() {
  BuildStrip();
  currentMinIndex = -1;
}

void GameSpin::Clear() {
  for (const Ref<SpinCell>& c : cellList) {
    // Destruction is immediate so that BuildStrip can refill the strip at once without old cells
    // among the new.
    if (SpinCell* cell = c.get()) SceneObject::DestroyImmediate(cell->gameObject());
  }
  cellList.clear();
  cells.clear();
}

void GameSpin::BuildStrip() {
  SceneObject* strip = scrollContent.get();
  if (!strip) return;
  Clear();
  RectTransform::Of(*strip)->SetAnchoredPosition({0, 0});
  SpinCell* previous = nullptr;
  // At the default sizes the first cell sits at -170 and each next one 170 higher, up to 510, the
  // layout that belongs to a currentMinIndex of -1. Adding kOutcomes keeps the label index from
  // going negative: k = -2 gives 7, Star 8.
  for (int k = -2; k <= 2; ++k) {
    SpinCell* cell = MakeCell(strip, cellSize)->GetComponent<SpinCell>();
    cell->Preload();
    cells.emplace_back(cell);
    cellList.emplace_back(cell);
    RectTransform* rt = cell->rect();
    rt->SetAnchoredPosition({rt->anchoredPosition().x, -cellSize.y - spacing});
    if (previous) previous->InsetCell(*cell, spacing);
    cell->SetItem(spinConfigs()[static_cast<size_t>((k + kOutcomes) % kOutcomes)]);
    previous = cell;
  }
}

void GameSpin::UpdateRowsAndRecycle() {
  const float y = StripY();
  const float row = rowSize();
  float windowHeight = 0;
  if (SceneObject* w = scrollRect.get()) windowHeight = RectTransform::Of(*w)->rect().height;
  // trunc rounds toward zero, so a cell moves only after a full row has passed: at y = -169 the
  // result is -1, at -170 it is -2.
  minRowIndex = static_cast<int>(std::trunc(y / row)) - 1;
  maxRowIndex = static_cast<int>(std::trunc((windowHeight + 50 + y) / row)) + 1;
  // The strip only moves down, so the range only falls; a rise would never settle.
  while (minRowIndex < currentMinIndex && !cells.empty()) {
    --currentMinIndex;
    Ref<SpinCell> bottom = cells.front();
    cells.pop_front();
    if (SpinCell* top = cells.empty() ? nullptr : cells.back().get()) {
      if (SpinCell* b = bottom.get()) top->InsetCell(*b, spacing);
    }
    cells.push_back(bottom);
    // Labels are dealt from the bottom up. Afterwards the cell m rows above the strip's origin
    // shows index (m + 1) % 9, so row 19 shows index 2, as ScrollRows expects.
    int a = currentMinIndex + 1;
    for (const Ref<SpinCell>& c : cells) {
      if (SpinCell* cell = c.get()) cell->SetItem(LabelAt(a));
      --a;
    }
  }
}

void GameSpin::OnSpinClickEvent() {
  ComeOver();
  WheelGameEvents::StartSpin().Invoke();
}

void GameSpin::ComeOver() {
  spinSeq.Kill();
  if (Image* bg = bgImg.get()) bg->SetAlpha(0);
  SceneObject* frame = spinPanel.get();
  // Without a frame the chain ends here and no SpinResult follows.
  if (!frame) return;
  RectTransform* rt = RectTransform::Of(*frame);
  rt->SetAnchoredPosition({rt->anchoredPosition().x, -rt->rect().height});
  spinSeq = Sequence::Create();
  spinSeq.Append(DOAnchorPosY(*rt, 0, 0.5f));
  if (Image* bg = bgImg.get()) spinSeq.Join(DOFade(*bg, 0.6f, 0.5f));
  const Ref<GameSpin> self(this);
  spinSeq.AppendCallback([self] {
    if (self) self->ShowStrip();
  });
  LinkTo(spinSeq, *this);
}

void GameSpin::ShowStrip() {
  BuildStrip();
  isComplete = false;
  const Ref<GameSpin> self(this);
  DelayScheduler::ScheduleEndOfFrame(
      [self] {
        if (!self) return;
        self->UpdateRowsAndRecycle();
        self->spinResult = spinConfigs()[static_cast<size_t>(Random::Global().Range(0, kOutcomes))];
        if (SpinLightDotsAnimation* lamps = self->spinAnimation.get()) lamps->PlaySpinAnimation();
        if (CanvasGroup* g = self->bgLightGroup.get()) DOFade(*g, 1, 0.5f);
        self->spinSeq = Sequence::Create();
        self->spinSeq.AppendInterval(0.1f);
        self->spinSeq.AppendCallback([self] {
          if (self) self->OnSpinEvent();
        });
        LinkTo(self->spinSeq, *self);
      },
      Ref<Component>(this));
}

void GameSpin::OnSpinEvent() {
  SceneObject* strip = scrollContent.get();
  if (!strip) return;
  const int index = spinResult.count - 1;
  const int rows = ScrollRows(index, minSpinCount);
  RectTransform* rt = RectTransform::Of(*strip);
  // The strip falls, so the target lies below the present position: 19 rows of 170 from 0 end at
  // -3230.
  targetHeight = StripY() - rowSize() * static_cast<float>(rows);
  spinSeq = Sequence::Create();
  // The first tween overshoots by half the spacing, to -3240 in that example, and the second lifts
  // the strip back to the exact stop.
  spinSeq.Append(
      DOAnchorPosY(*rt, targetHeight - spacing / 2, spinDuration).SetEase(Ease::kOutQuad));
  spinSeq.Append(DOAnchorPosY(*rt, targetHeight, 0.5f).SetEase(Ease::kInQuad));
  const Ref<GameSpin> self(this);
  // Recycling ends once the target is reached or passed, so the lift back leaves the cells alone.
  spinSeq.OnUpdate([self] {
    if (!self || self->isComplete) return;
    if (self->targetHeight >= self->StripY()) {
      self->isComplete = true;
    } else {
      self->UpdateRowsAndRecycle();
    }
  });
  spinSeq.AppendCallback([self] {
    if (self) self->OnComplete(false);
  });
  LinkTo(spinSeq, *this);
}

void GameSpin::OnComplete(bool instant) {
  for (const Ref<SpinCell>& c : cells) {
    SpinCell* cell = c.get();
    if (!cell) continue;
    // At the stop a cell's own y and the strip's offset cancel: the cell at 3230 meets the target
    // of -3230. The margin of 10 absorbs rounding and is far below the 170 between cells.
    if (std::fabs(cell->rect()->anchoredPosition().y + targetHeight) < 10) {
      cell->SetItem(spinResult);
      cell->Prize();
    }
  }
  if (SpinLightDotsAnimation* lamps = spinAnimation.get()) lamps->PlayCompleteAnimation();
  const float d = instant ? 0 : 0.2f;
  spinSeq = Sequence::Create();
  if (SceneObject* window = scrollRect.get()) {
    DOKill(window->transform());
    spinSeq.Append(DOScale(window->transform(), 1, d));
    spinSeq.Join(DOLocalRotate(window->transform(), {0, 0, 0}, d));
  }
  spinSeq.AppendInterval(1);
  const Ref<GameSpin> self(this);
  spinSeq.AppendCallback([self] {
    if (self) self->Gone();
  });
  LinkTo(spinSeq, *this);
}

void GameSpin::Gone() {
  SceneObject* frame = spinPanel.get();
  spinSeq = Sequence::Create();
  if (frame) {
    RectTransform* rt = RectTransform::Of(*frame);
    spinSeq.Append(DOAnchorPosY(*rt, rt->anchoredPosition().y - rt->rect().height, 1));
  }
  if (Image* bg = bgImg.get()) spinSeq.Join(DOFade(*bg, 0, 1));
  if (CanvasGroup* g = bgLightGroup.get()) spinSeq.Join(DOFade(*g, 0, 1));
  const Ref<GameSpin> self(this);
  spinSeq.AppendCallback([self] {
    if (!self) return;
    // BuildStrip lays the cells out for -1, so the counter goes back before listeners hear the
    // result, as one of them may start another spin.
    self->currentMinIndex = -1;
    WheelGameEvents::SpinResult().Invoke(self->spinResult);
  });
  LinkTo(spinSeq, *this);
}

// ---- SpinPanel ----

void SpinPanel::Show() {
  PlayPanel::Show();
  if (GameSpin* spin = gameSpin.get()) spin->OnSpinClickEvent();
}

}  // namespace qv
