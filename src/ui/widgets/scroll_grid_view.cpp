/*
 * Shows a long list through a small set of pooled cell views. Init creates the pool, measures the
 * viewport and subscribes to scrolling; SetDataSource needs that done, then sizes the content,
 * draws the cells from the pool and scrolls to the start row. RefreshElements turns the content's
 * position into a first row and rebinds and moves every cell from there. Dispose ends the
 * subscription and the pool.
 */
#include "ui/widgets/scroll_grid_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/util/log.h"

namespace qv {

void ScrollGridViewElement::UpdatePosition(Vector2 position) {
  if (RectTransform* rt = RectTransform::Of(*this)) rt->SetAnchoredPosition(position);
}

std::unique_ptr<Component> ScrollGridView::Clone() const {
  auto copy = std::make_unique<ScrollGridView>();
  copy->container = container;
  copy->padding = padding;
  copy->cellSize = cellSize;
  copy->spacing = spacing;
  copy->numberOfColumns = numberOfColumns;
  copy->numberOfRows = numberOfRows;
  copy->contentLayoutElement = contentLayoutElement;
  copy->elementPrefab = elementPrefab;
  return copy;
}

void ScrollGridView::OnCloned(const CloneMap& map) {
  container.Remap(map);
  contentLayoutElement = map.Map(contentLayoutElement);
  elementPrefab = map.Map(elementPrefab);
}

std::vector<ScrollGridViewElement*> ScrollGridView::elements() const {
  std::vector<ScrollGridViewElement*> out;
  for (const auto& e : elements_) {
    if (ScrollGridViewElement* p = e.get()) out.push_back(p);
  }
  return out;
}

void ScrollGridView::Init() {
  pooler = std::make_shared<MonoPooler<ScrollGridViewElement>>(elementPrefab.get(), 4, 4);
  elements_.clear();
  myRectTransform = RectTransform::Of(*this);
  scrollRect = Ref<ScrollRect>(GetComponent<ScrollRect>());
  if (ScrollRect* s = scrollRect.get()) {
    s->onValueChanged().AddListener(this, &ScrollGridView::OnScrolled);
  }
  // The viewport is measured only here; SetDataSource and RefreshElements go on using this size.
  viewSize = myRectTransform ? myRectTransform->rect().size() : Vector2();
  const float pitch = cellSize.y + spacing.y;
  // One row is cell plus spacing. A viewport of 100 with a pitch of 30 gives 4 rows, plus 2 spare.
  maxRows_ = pitch > 0 ? static_cast<int>(std::ceil(viewSize.y / pitch)) + 2 : 2;
}

void ScrollGridView::SetDataSource(std::vector<std::shared_ptr<IScrollGridData>> data, int count,
                                   int start) {
  LayoutElement* layout = contentLayoutElement.get();
  if (!layout) {
    Log::Error("ScrollGridView: no content layout element set up");
    return;
  }
  if (!pooler) {
    Log::Error("ScrollGridView: SetDataSource before Init");
    return;
  }
  const int columns = std::max(numberOfColumns, 1);
  dataSource = std::move(data);
  maxCount = std::max(count, 0);
  // Rounds up so that a partly filled last row counts: 10 items in 3 columns make (10 + 2) / 3 = 4
  // rows.
  numberOfRows = (maxCount + columns - 1) / columns;

  // Spacing lies between cells only, so one is taken off: three cells of 30 with spacing 5 are 105
  // - 5 = 100 wide before padding.
  const float width = (cellSize.x + spacing.x) * columns - spacing.x + padding.left + padding.right;
  const float height =
      (cellSize.y + spacing.y) * numberOfRows - spacing.y + padding.top + padding.bottom;
  layout->SetPreferredWidth(width);
  layout->SetPreferredHeight(height);
  // Half the spare width centres the grid; it is negative when the grid is wider than the
  // viewport.
  offset_ = Vector2((viewSize.x - width) * 0.5f, 0);
  contentSize_ = Vector2(width, height);

  // The old cells go back first, so that the loop below can draw them again.
  for (auto& e : elements_) {
    if (ScrollGridViewElement* el = e.get()) pooler->AddObjectToPool(el);
  }
  elements_.clear();
  // Divides by the bare cell height, without spacing, so with positive spacing this can give more
  // rows than `maxRows_`.
  const int rows = cellSize.y > 0 ? static_cast<int>(std::ceil(viewSize.y / cellSize.y)) + 2 : 2;
  for (int i = 0; i < columns * rows; ++i) {
    ScrollGridViewElement* el = pooler->NextAvailableObject(true);
    if (!el) break;
    el->SetParent(container.get());
    elements_.push_back(Ref<ScrollGridViewElement>(el));
  }

  // Puts the row holding `start` at the top: item 7 in 3 columns is in row 2, so the content moves
  // up by two pitches.
  if (RectTransform* content = Content()) {
    content->SetAnchoredPosition(
        {0, (cellSize.y + spacing.y) * static_cast<float>(start / columns)});
  }
  RefreshElements();
}

void ScrollGridView::OnScrolled(Vector2 /*position*/) {
  if (!isDisposed_) RefreshElements();
}

void ScrollGridView::RefreshElements() {
  RectTransform* content = Content();
  if (!content) return;
  const int columns = std::max(numberOfColumns, 1);
  // Taking off the top padding makes scroll.y the distance scrolled past the top of the first row.
  const Vector2 scroll = content->anchoredPosition() -
                         Vector2(static_cast<float>(padding.left), static_cast<float>(padding.top));
  const float pitch = cellSize.y + spacing.y;
  const int element_count = static_cast<int>(elements_.size());
  // At the end of the list the elements cover the last rows. Measured in rows, and never above
  // the first row, so a grid shorter than its viewport still shows its items.
  const int element_rows = element_count / columns;
  int first_row = 0;
  // A pitch of zero or less must be caught before the division in the last branch.
  if (pitch <= 0) {
    first_row = 0;
  } else if (viewSize.y + scroll.y >= pitch * numberOfRows) {
    // With 20 rows and 6 rows of cells the first row is 14, so the cells cover rows 14 to 19. With
    // 3 rows the difference is -3 and becomes 0.
    first_row = std::max(0, numberOfRows - element_rows);
  } else if (scroll.y > pitch) {
    // With a pitch of 30, a scroll of 95 gives row 3, the one crossing the top edge.
    first_row = std::max(0, static_cast<int>(std::floor(scroll.y / pitch)));
  }
  first_row_ = first_row;

  const int base = first_row * columns;
  const int data_count = static_cast<int>(dataSource.size());
  for (int i = 0; i < element_count; ++i) {
    ScrollGridViewElement* el = elements_[static_cast<size_t>(i)].get();
    if (!el) continue;
    const int index = base + i;
    if (index >= 0 && index < data_count) {
      el->SetElementData(dataSource[static_cast<size_t>(index)], index);
    } else {
      // A position inside the count but past the data keeps its index, with no data; one past the
      // count gets -1.
      el->SetElementData(nullptr, index < maxCount ? index : -1);
    }
    // These are cell centres, hence the half cell. `base` is a multiple of the column count, so i
    // % columns is also the column of `index`. Down is negative y.
    const float x =
        padding.left + offset_.x + (cellSize.x + spacing.x) * (i % columns) + cellSize.x * 0.5f;
    const float y = -padding.top - pitch * static_cast<float>(index / columns) - cellSize.y * 0.5f;
    el->UpdatePosition({x, y});
  }
}

void ScrollGridView::Dispose() {
  // Unsubscribing comes first, so that scrolling no longer reaches the grid while its pool is
  // taken down; `isDisposed_` also makes a direct OnScrolled call do nothing.
  if (ScrollRect* s = scrollRect.get()) s->onValueChanged().RemoveAllListeners();
  if (pooler) pooler->Dispose();
  elementPrefab = {};
  pooler.reset();
  isDisposed_ = true;
}

RectTransform* ScrollGridView::Content() const {
  ScrollRect* s = scrollRect.get();
  return s ? s->content() : nullptr;
}

}  // namespace qv
