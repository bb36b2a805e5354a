/*
 * Keeps a small set of pooled views attached to the items in sight. The first UpdateData prepares
 * the pool and view rectangle, so settings and callbacks must be in place by then; RefreshNow then
 * reads the count and attaches views. Later content moves arrive through
 * SetContentAnchoredPosition, and CheckEdges trims or extends the shown range using the indexes in
 * criticalItemIndex_. Both paths rely on managedItems, whose rects ComputeItemRect fills in on
 * demand, resizing the content as it goes.
 */
#include "ui/widgets/dynamic_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"

namespace qv {

namespace {

// The corner is the top-left one while Rect stores the bottom-left: corner (0, -100) and size
// (1000, 160) give y = -260.
Rect RectFromTopLeft(Vector2 corner, Vector2 size) {
  return Rect(corner.x, corner.y - size.y, size.x, size.y);
}

// Strict on both axes: rectangles that only touch do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}

}  // namespace

// The callbacks are left out as well, so a copy has no items until its owner sets them.
// `initialized` starts false, which makes the copy build its own pool on its first UpdateData.
DynamicScrollView::DynamicScrollView(const DynamicScrollView& other)
    : ScrollRect(other),
      m_layoutType(other.m_layoutType),
      itemTemplate(other.itemTemplate),
      poolSize(other.poolSize),
      maxShownCount(other.maxShownCount),
      extraDisplayContent(other.extraDisplayContent),
      defaultItemSize(other.defaultItemSize) {}

void DynamicScrollView::OnCloned(const CloneMap& map) {
  ScrollRect::OnCloned(map);
  itemTemplate = map.Map(itemTemplate);
}

void DynamicScrollView::UpdateData(bool immediately) {
  if (!initialized) PrepareView();
  if (immediately) {
    RefreshNow();
    return;
  }
  if (willUpdateData_) return;
  willUpdateData_ = true;
  StartTask(DelayUpdateData());
}

Task DynamicScrollView::DelayUpdateData() {
  co_await NextFrame();
  RefreshNow();
}

// The top-left pivot has to be set before ComputeViewRect, which measures the viewport in the
// content's local space, where the pivot is the origin.
void DynamicScrollView::PrepareView() {
  initialized = true;
  SetVertical(Vertical());
  SetHorizontal(!Vertical());
  if (RectTransform* c = content()) c->SetPivot({0, 1});
  InitPool();
  ComputeViewRect();
  if (RectTransform* c = content()) m_prevPosition = c->anchoredPosition();
}

void DynamicScrollView::InitPool() {
  SceneObject* node = SceneObject::CreateWith<RectTransform>("POOL", gameObject());
  node->SetActive(false);
  pool_node_ = Ref<SceneObject>(node);
  Ref<SceneObject> pool_ref = pool_node_;
  Ref<SceneObject> tmpl = itemTemplate;
  itemPool.emplace(
      poolSize,
      [pool_ref](Ref<SceneObject>& view) {
        SceneObject* v = view.get();
        if (v && pool_ref.alive()) v->SetParent(pool_ref.get(), false);
      },
      [pool_ref, tmpl]() -> Ref<SceneObject> {
        if (!tmpl.alive() || !pool_ref.alive()) {
          Log::Error("DynamicScrollView: no item template to make a view from");
          return {};
        }
        SceneObject* copy = SceneObject::Instantiate(*tmpl.get(), pool_ref.get());
        if (RectTransform* rt = copy ? RectTransform::Of(*copy) : nullptr) {
          // Top-left anchors and a bottom-left pivot let PlaceItem use a rect's x and y directly
          // as the anchored position.
          rt->SetAnchors({0, 1}, {0, 1});
          rt->SetPivot({0, 0});
        }
        if (copy) copy->SetActive(true);  // hidden while its parent "POOL" is inactive
        return Ref<SceneObject>(copy);
      });
}

void DynamicScrollView::ComputeViewRect() {
  RectTransform* view = viewport();
  RectTransform* c = content();
  if (!view || !c) return;
  Vector3 corners[4];
  view->GetWorldCorners(corners);
  Vector2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
  for (const Vector3& w : corners) {
    Vector2 p = c->WorldToLocal(w);
    lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  Vector2 pos = lo - c->anchoredPosition();
  refRect_ = Rect(pos.x, pos.y, hi.x - lo.x, hi.y - lo.y);
  if (extraDisplayContent >= 1) refRect_.height += static_cast<float>(extraDisplayContent);
}

void DynamicScrollView::RefreshNow() {
  // A callback that asks for an immediate refresh during a refresh is ignored, since resizing
  // managedItems would invalidate the references held below.
  if (refreshing_) return;
  refreshing_ = true;
  willUpdateData_ = false;
  int count = itemCoundFunc ? itemCoundFunc() : 0;
  if (count < 0) count = 0;
  int have = static_cast<int>(managedItems.size());
  if (count > have) {
    for (auto& e : managedItems) e.rectDirty = true;
    managedItems.resize(static_cast<size_t>(count));
  } else if (count < have) {
    // Surplus entries stay in managedItems with their views recycled, so m_dataCount, not the
    // vector's size, bounds the valid indexes.
    for (int i = 0; i < have; ++i) {
      managedItems[static_cast<size_t>(i)].rectDirty = true;
      if (i >= count) RecycleItem(i);
    }
  }
  // Set before the loop because IsIndexInView rejects indexes from m_dataCount up.
  m_dataCount = count;
  int budget = std::min(maxShownCount, count);
  int first = -1, last = -1;
  if (budget >= 1 && count >= 1) {
    for (int i = 0; i < count && budget > 0; ++i) {
      DynamicScrollItem& e = managedItems[static_cast<size_t>(i)];
      if (IsIndexInView(i)) {
        if (SceneObject* v = e.item.get()) {
          RefreshItem(v, i);
        } else if (SceneObject* fresh = TakeView()) {
          AttachItem(fresh, i);
        }
        if (first < 0) first = i;
        last = i;
        --budget;
      } else if (e.item.alive()) {
        RecycleItem(i);
      } else if (first >= 0) {
        // The first unseen item without a view after the visible run ends the scan, so items
        // further down are not measured.
        break;
      }
    }
  }
  // Hide slots hold the ends of the shown range, show slots their outer neighbours: 3 to 7 of 20
  // gives 3, 7, 2, 8. At a list end the show slot may name an item already shown; ShowCheck then
  // stops on its live view.
  criticalItemIndex_[UpToHide] = first;
  criticalItemIndex_[DownToHide] = last;
  criticalItemIndex_[UpToShow] = std::max(first - 1, 0);
  criticalItemIndex_[DownToShow] = std::min(last + 1, count - 1);
  refreshing_ = false;
}

bool DynamicScrollView::IsIndexInView(int index) {
  if (index < 0 || index >= m_dataCount) return false;
  ComputeItemRect(index);
  RectTransform* c = content();
  Vector2 pos = c ? c->anchoredPosition() : Vector2();
  // In content coordinates the window moves against the content: at anchored y = 300 it lies 300
  // lower.
  Rect view(refRect_.x - pos.x, refRect_.y - pos.y, refRect_.width, refRect_.height);
  return Overlaps(managedItems[static_cast<size_t>(index)].rect, view);
}

RectTransform* DynamicScrollView::ItemViewAt(int index) const {
  if (index < 0 || index >= static_cast<int>(managedItems.size())) return nullptr;
  SceneObject* v = managedItems[static_cast<size_t>(index)].item.get();
  return v ? RectTransform::Of(*v) : nullptr;
}

Rect DynamicScrollView::ItemRect(int index) {
  if (index < 0 || index >= m_dataCount) return {};
  ComputeItemRect(index);
  return managedItems[static_cast<size_t>(index)].rect;
}

// Tries once more than there are pooled refs, leaving a turn for a newly made view when the pooled
// ones are dead. Callers must check for nullptr.
SceneObject* DynamicScrollView::TakeView() {
  if (!itemPool) return nullptr;
  // Views dropped by a destroyed pool node or scene are passed over.
  for (int tries = itemPool->pooledCount() + 1; tries > 0; --tries) {
    Ref<SceneObject> view = itemPool->Get();
    if (SceneObject* v = view.get()) return v;
  }
  return nullptr;
}

void DynamicScrollView::AttachItem(SceneObject* view, int index) {
  RefreshItem(view, index);
  if (RectTransform* c = content()) view->SetParent(c->gameObject(), false);
  PlaceItem(view, index);  // the parent changed under it
  managedItems[static_cast<size_t>(index)].item = Ref<SceneObject>(view);
  ++shown_count_;
}

void DynamicScrollView::RefreshItem(SceneObject* view, int index) {
  if (updateFunc) updateFunc(index, RectTransform::Of(*view));
  PlaceItem(view, index);
}

void DynamicScrollView::PlaceItem(SceneObject* view, int index) {
  ComputeItemRect(index);
  const Rect& r = managedItems[static_cast<size_t>(index)].rect;
  if (RectTransform* rt = RectTransform::Of(*view)) {
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta(r.size());
  }
}

void DynamicScrollView::RecycleItem(int index) {
  DynamicScrollItem& e = managedItems[static_cast<size_t>(index)];
  if (!e.item.alive()) {
    e.item = {};
    return;
  }
  if (itemPool) itemPool->Recycle(e.item);
  e.item = {};
  --shown_count_;
}

// Clean rects form a prefix of the list: the walk back finds its end and the loop lays out the
// items from there to `index`. In a vertical list with heights 100 and 160, item 0 gets y = -100,
// the cursor drops to -100 and item 1 gets y = -260.
void DynamicScrollView::ComputeItemRect(int index) {
  if (index < 0 || index >= static_cast<int>(managedItems.size())) return;
  if (!managedItems[static_cast<size_t>(index)].rectDirty) return;
  DynamicScrollItem& head = managedItems[0];
  if (head.rectDirty) {
    head.rect = RectFromTopLeft({0, 0}, GetItemSize(0));
    head.rectDirty = false;
  }
  int j = index;
  while (j > 0 && managedItems[static_cast<size_t>(j)].rectDirty) --j;
  const Rect& base = managedItems[static_cast<size_t>(j)].rect;
  Vector2 cursor(base.x, base.y + base.height);
  Vector2 last = base.size();
  while (true) {
    AdvanceCursor(cursor, last);
    ++j;
    if (j > index) break;
    Vector2 size = GetItemSize(j);
    DynamicScrollItem& e = managedItems[static_cast<size_t>(j)];
    e.rect = RectFromTopLeft(cursor, size);
    e.rectDirty = false;
    last = size;
  }
  // The cursor now marks the slot after `index`, so the content size reflects the items measured
  // so far and grows as scrolling reaches more.
  ApplyContentSize(cursor, last);
}

void DynamicScrollView::ApplyContentSize(Vector2 cursor, Vector2 last) {
  Vector2 size(std::fabs(cursor.x), std::fabs(cursor.y));
  if (m_layoutType == DynamicScrollLayout::HorizontalThenVertical) {
    size.x = refRect_.width;
    // A non-zero x means the current row is unfinished and its height is not in cursor.y yet;
    // after a wrap it is.
    if (cursor.x != 0) size.y += last.y;
  } else if (m_layoutType == DynamicScrollLayout::VerticalThenHorizontal) {
    size.x += last.x;
    size.y = refRect_.height;
  }
  size.y += kContentTail;
  if (RectTransform* c = content()) c->SetSizeDelta(size);
}

void DynamicScrollView::AdvanceCursor(Vector2& cursor, Vector2 size) const {
  switch (m_layoutType) {
    case DynamicScrollLayout::Vertical:
      cursor.y -= size.y;
      break;
    case DynamicScrollLayout::Horizontal:
      cursor.x += size.x;
      break;
    case DynamicScrollLayout::VerticalThenHorizontal:
      cursor.y -= size.y;
      if (cursor.y <= -refRect_.height) {
        cursor.y = 0;
        cursor.x += size.x;
      }
      break;
    case DynamicScrollLayout::HorizontalThenVertical:
      cursor.x += size.x;
      // The wrap is tested after an item: in a width of 1000, two items 500 wide bring x to 1000
      // and the third starts a new row. The step down is the height of the row's last item.
      if (cursor.x >= refRect_.width) {
        cursor.x = 0;
        cursor.y -= size.y;
      }
      break;
  }
}

Vector2 DynamicScrollView::GetItemSize(int index) const {
  if (itemSizeFunc && index >= 0 && index <= m_dataCount) return itemSizeFunc(index);
  return defaultItemSize;
}

void DynamicScrollView::SetContentAnchoredPosition(Vector2 position) {
  ScrollRect::SetContentAnchoredPosition(position);
  RectTransform* c = content();
  Vector2 now = c ? c->anchoredPosition() : position;
  m_curDelta = now - m_prevPosition;
  m_prevPosition = now;
  CheckEdges();
  // A step longer than the shown range hides everything and the edges have nothing left to grow
  // from; lay the view out again from the data.
  if (initialized && !refreshing_ && m_dataCount > 0 && maxShownCount > 0 && shown_count_ == 0) {
    RefreshNow();
  }
}

void DynamicScrollView::CheckEdges() {
  // Hide slots come first so that the views they recycle are available to the show slots in the
  // same move.
  for (int slot = 0; slot < 4; ++slot) {
    if (!ShouldCheckEdge(slot)) continue;
    if (slot < 2) {
      HideCheck(slot);
    } else {
      ShowCheck(slot);
    }
  }
}

bool DynamicScrollView::ShouldCheckEdge(int slot) const {
  float move = Vertical() ? m_curDelta.y : m_curDelta.x;
  if (move == 0) return false;
  // Later items come in when the content moves up (vertical) or left (horizontal).
  bool forward = Vertical() ? move > 0 : move < 0;
  bool forward_slot = slot == UpToHide || slot == DownToShow;
  return forward == forward_slot;
}

int DynamicScrollView::ClampIndex(int index) const {
  // The inner max keeps the bounds ordered for an empty list; std::clamp with high below low is
  // undefined.
  return std::clamp(index, 0, std::max(m_dataCount - 1, 0));
}

void DynamicScrollView::HideCheck(int slot) {
  int& idx = criticalItemIndex_[static_cast<size_t>(slot)];
  while (idx >= 0 && idx < m_dataCount && managedItems[static_cast<size_t>(idx)].item.alive() &&
         !IsIndexInView(idx)) {
    RecycleItem(idx);
    // The item just hidden is the first to return if the direction reverses. With 3 to 7 shown,
    // hiding 3 sets UpToShow to 3 and UpToHide to 4.
    criticalItemIndex_[static_cast<size_t>(slot + 2)] = idx;
    idx = ClampIndex(idx + (slot == UpToHide ? 1 : -1));
  }
}

void DynamicScrollView::ShowCheck(int slot) {
  int& idx = criticalItemIndex_[static_cast<size_t>(slot)];
  while (idx >= 0 && idx < m_dataCount && !managedItems[static_cast<size_t>(idx)].item.alive() &&
         IsIndexInView(idx)) {
    SceneObject* view = TakeView();
    if (!view) return;
    AttachItem(view, idx);
    criticalItemIndex_[static_cast<size_t>(slot - 2)] = idx;
    // At a list end ClampIndex repeats the same index, whose view is now alive, so the loop stops.
    idx = ClampIndex(idx + (slot == UpToShow ? -1 : 1));
  }
}

void DynamicScrollView::OnDestroy() {
  if (itemPool) itemPool->Purge();
}

}  // namespace qv
