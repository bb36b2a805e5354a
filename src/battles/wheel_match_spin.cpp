/*
 * Drives the strip from its first running frame to the result. Update builds up to five cells
 * once, then lowers content each running frame while RefreshRows moves cells from the front of the
 * deque (the bottom) to the back. MatchFinish tweens spinSpeed down; when that ends, MatchComplete
 * stops the scrolling and starts the flash, whose callback has ShowResult turn the bottom cell
 * into the answer. Tween and scheduler callbacks hold a Ref to the component and check it before
 * use, since it may be gone by then.
 */
#include "battles/wheel_match_spin.h"

#include <cstdlib>
#include <utility>

#include "battles/match_spin_cell.h"
#include "core/time/delay_scheduler.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "ui/audio/sound_helper.h"

namespace qv {

float WheelMatchSpin::StripY() const {
  const SceneObject* strip = content.get();
  return strip ? RectTransform::Of(*strip)->anchoredPosition().y : 0;
}

std::shared_ptr<Texture> WheelMatchSpin::GetRandomTexture() const {
  if (spinConfigs.empty()) return nullptr;
  return spinConfigs[Random::Global().Range(0, static_cast<int>(spinConfigs.size()))];
}

// ShowResult takes its cell out of cells but not out of cellList, so destruction walks cellList;
// walking cells would leave the result cell behind.
void WheelMatchSpin::Clear() {
  for (auto& cell : cellList) {
    if (MatchSpinCell* c = cell.get()) SceneObject::Destroy(c->gameObject());
  }
  cellList.clear();
  cells.clear();
}

void WheelMatchSpin::BuildCells() {
  Clear();
  SceneObject* strip = content.get();
  MatchSpinCell* prefab = cellPrefab.get();
  if (!strip || !prefab) return;
  RectTransform::Of(*strip)->SetAnchoredPosition({0, 0});
  const int count = static_cast<int>(spinConfigs.size());
  MatchSpinCell* previous = nullptr;
  for (int k = -2; k <= 2; ++k) {
    SceneObject* copy = SceneObject::Instantiate(*prefab->gameObject(), strip);
    auto* cell = copy ? copy->GetComponent<MatchSpinCell>() : nullptr;
    if (!cell) continue;
    cell->Preload();
    cells.emplace_back(cell);
    cellList.emplace_back(cell);
    RectTransform* rt = cell->rectTransform();
    const Vector2 start = rt->anchoredPosition();
    rt->SetAnchoredPosition({start.x, start.y - cellSize.y - spacing});
    if (previous) previous->InsetCell(*cell, spacing);
    // The cells start around the end of the list: with 5 textures, k = -2..2 picks 3, 4, 0, 1, 2.
    // A shorter list repeats.
    if (count > 0) cell->SetItem(spinConfigs[((count + k) % count + count) % count]);
    previous = cell;
  }
}

void WheelMatchSpin::RefreshRows() {
  const float row = cellSize.y + spacing;
  if (row <= 0 || cells.empty()) return;
  const float y = StripY();
  const SceneObject* view = viewport.get();
  const float viewHeight = view ? RectTransform::Of(*view)->rect().height : 0;
  // y falls as the strip moves down. With rows of 200, y = -450 gives -2 after truncation, then
  // -3; currentMinIndex starts at -1, so two cells are recycled, and a long frame catches up in
  // one call.
  minRowIndex = static_cast<int>(y / row) - 1;
  maxRowIndex = static_cast<int>((viewHeight + 50 + y) / row) + 1;
  while (minRowIndex < currentMinIndex) {
    --currentMinIndex;
    Ref<MatchSpinCell> bottom = cells.front();
    cells.pop_front();
    if (MatchSpinCell* top = cells.empty() ? nullptr : cells.back().get(); top && bottom) {
      top->InsetCell(*bottom, spacing);
    }
    cells.push_back(bottom);
    AssignTextures(currentMinIndex + 1);
  }
}

void WheelMatchSpin::AssignTextures(int a) {
  const int count = static_cast<int>(spinConfigs.size());
  if (count > 0) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (MatchSpinCell* cell = cells[i].get()) {
        // From one call to the next, a drops by 1 and the cells shift one place, so a face stays
        // on its cell: cell 3 shows |-1 - 3| = 4, and as cell 2 it shows |-2 - 2| = 4.
        cell->SetItem(spinConfigs[std::abs(a - static_cast<int>(i)) % count]);
      }
    }
  }
  ++recycledRows;
  SoundHelper::PlaySound("wheel_matching");
}

void WheelMatchSpin::Update() {
  if (!isRunning) return;
  if (!built_) {
    built_ = true;
    if (MatchSpinCell* prefab = cellPrefab.get()) cellSize = prefab->rectTransform()->rect().size();
    BuildCells();
    Ref<WheelMatchSpin> self(this);
    DelayScheduler::ScheduleEndOfFrame(
        [self] {
          if (WheelMatchSpin* s = self.get(); s && !s->isComplete) s->RefreshRows();
        },
        Ref<Component>(this));
    return;
  }
  if (SceneObject* strip = content.get()) {
    RectTransform* rt = RectTransform::Of(*strip);
    const Vector2 at = rt->anchoredPosition();
    // At spinSpeed 150 the strip falls 1500 units a second, or 25 in a 1/60 s frame; at 30 it
    // falls 300.
    rt->SetAnchoredPosition({at.x, at.y - spinSpeed * 10 * Time::deltaTime()});
  }
  if (!isComplete) RefreshRows();
}

void WheelMatchSpin::MatchFinish(Ref<Button> cancelButton, std::shared_ptr<Texture> picture,
                                 std::function<void()> then) {
  Ref<WheelMatchSpin> self(this);
  slowDown_.Kill();
  slowDown_ = DOFloat(
                  *this, [self] { return self ? self->spinSpeed : 0.f; },
                  [self](float v) {
                    if (self) self->spinSpeed = v;
                  },
                  spinSpeed / 5, kSlowDownSeconds)
                  .OnComplete([self, cancelButton, picture, then] {
                    WheelMatchSpin* s = self.get();
                    if (!s) return;
                    // With a mask this only starts the flash, so then runs before ShowResult;
                    // without one the result is already in place.
                    s->MatchComplete(cancelButton, picture);
                    if (then) then();
                  });
}

void WheelMatchSpin::MatchComplete(Ref<Button> cancelButton, std::shared_ptr<Texture> picture) {
  isComplete = true;
  isRunning = false;
  if (Button* cancel = cancelButton.get()) {
    cancel->SetInteractable(false);
    DOScale(cancel->transform(), 0, 0.25f).OnComplete([cancelButton] {
      if (Button* b = cancelButton.get()) b->gameObject()->SetActive(false);
    });
  }
  Image* mask = maskImg.get();
  if (!mask) {
    ShowResult(std::move(picture));
    return;
  }
  mask->gameObject()->SetActive(true);
  mask->SetColor(mask->color().WithAlpha(1));
  Ref<WheelMatchSpin> self(this);
  flash_.Kill();
  flash_ = Sequence::Create();
  // Alpha is already 1, so this step just holds the mask for 0.1 s before the callback swaps in
  // the result behind it.
  flash_.Append(DOFade(*mask, 1, 0.1f));
  flash_.AppendCallback([self, picture] {
    if (WheelMatchSpin* s = self.get()) s->ShowResult(picture);
  });
  // Short enough that the found face shows before the game starts.
  flash_.Append(DOFade(*mask, 0, kFlashFadeSeconds));
  LinkTo(flash_, *this);
}

void WheelMatchSpin::ShowResult(std::shared_ptr<Texture> picture) {
  if (cells.empty()) return;
  Ref<MatchSpinCell> cell = cells.front();
  cells.pop_front();
  MatchSpinCell* c = cell.get();
  if (!c) return;
  c->Preload();
  c->SetItem(std::move(picture));
  // Strip and cell both go to 0, so the cell's place no longer depends on how far the strip had
  // scrolled.
  if (SceneObject* strip = content.get()) RectTransform::Of(*strip)->SetAnchoredPosition({0, 0});
  c->rectTransform()->SetAnchoredPosition({0, 0});
  result_ = cell;
  SoundHelper::PlaySound("wheel_match_finsih");
}

void WheelMatchSpin::OnDestroy() {
  slowDown_.Kill();
  flash_.Kill();
}

}  // namespace qv
