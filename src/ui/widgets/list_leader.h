#pragma once
// A recycling list of equal-size items. Every data item gets a light placeholder (a cell
// container) that the content's own layout group positions; a real cell (the heavy view) sits only
// in the containers on screen and a row beyond each edge. Cells move between containers through a
// last-in-first-out reuse pool and are never destroyed while the list lives.
//
// A subclass names the three types, fills `models` in GetModels and answers the pitches (cell
// size plus the layout's spacing) and the cells per row:
//
//   class BottleList : public ListLeader<BottleSlot, BottleCell, BottleRecord> {
//     void GetModels() override { models = history; }
//     float CellHeight() const override { return cellHeight + 24; }
//     ...
//   };
#include <algorithm>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/util/log.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

enum class ListDirection { Vertical = 0, Horizontal = 1 };

class ListCellBase : public Component {};

// The view of one item; SetData must fill it completely (cells are reused for other items).
template <class TData>
class ListCell : public ListCellBase {
 public:
  virtual void SetData(const TData& data) = 0;
};

class ListCellContainerBase : public Component {};

template <class TCell>
class ListCellContainer : public ListCellContainerBase {
 public:
  Ref<TCell> Element;  // the cell shown here, none when out of view
};

template <class TContainer, class TCell, class TData>
class ListLeader : public Component {
 public:
  // Set up per list.
  ListDirection dirType = ListDirection::Vertical;
  Ref<TContainer> cellContainerPrefab;
  Ref<TCell> cellPrefab;
  Ref<ScrollRect> scrollRect;
  TransformRef<RectTransform> scrollContent;

  std::vector<TData> models;
  std::vector<Ref<TContainer>> cellContainers;
  std::vector<Ref<TCell>> cellReusePool;
  int minCellIndex = 0, maxCellIndex = 0;  // [min, max) hold bound cells
  int minRowIndex = 0, maxRowIndex = 0;
  float cellHeight = 0, cellWidth = 0;

  virtual void GetModels() = 0;
  virtual float CellHeight() const = 0;
  virtual float CellWidth() const = 0;
  virtual int CellColumnCount() const = 0;

  void Start() override { StartUp(); }
  void OnDestroy() override {
    if (ScrollRect* s = scrollRect.get()) s->onValueChanged().RemoveAllListeners();
  }

  // Subclasses that replace `models` later call LoadCells(true).
  void LoadCells(bool force) { SetData(force); }
  void SetData(bool force) {
    InitCellContainers();
    CalculateVisibleRowRange();
    AdjustCurrentCells(force);
  }
  void OnValueChanged(Vector2 /*position*/) {
    CalculateVisibleRowRange();
    AdjustCurrentCells(false);
  }
  // Always along the vertical axis; the cells follow through the value-changed notification.
  void ScrollToCell(int index) {
    RectTransform* content = Content();
    if (!content) return;
    content->SetAnchoredPosition(
        {content->anchoredPosition().x, std::max(0.f, CellHeight() * (index - 1))});
  }

 protected:
  virtual void StartUp() {
    cellContainers.clear();
    cellReusePool.clear();
    if (ScrollRect* s = scrollRect.get()) {
      s->onValueChanged().AddListener(this, &ListLeader::OnValueChanged);
    }
    if (TCell* cell = cellPrefab.get()) {
      Vector2 size = RectTransform::Of(*cell)->rect().size();
      cellWidth = size.x;
      cellHeight = size.y;
    }
    GetModels();
    LoadCells(false);
  }

  virtual void InitCellContainers() {
    const int want = static_cast<int>(models.size());
    while (static_cast<int>(cellContainers.size()) < want) {
      TContainer* made = MakeContainer();
      if (!made) return;
      cellContainers.push_back(Ref<TContainer>(made));
    }
    if (static_cast<int>(cellContainers.size()) > want) {
      for (int i = want; i < static_cast<int>(cellContainers.size()); ++i) {
        TContainer* c = cellContainers[static_cast<size_t>(i)].get();
        if (!c) continue;
        RecycleCell(i);
        // The pooled cell must outlive its old placeholder: park it, hidden, on the list itself.
        for (auto& pooled : cellReusePool) {
          TCell* cell = pooled.get();
          if (cell && cell->gameObject()->IsChildOf(c->gameObject())) {
            cell->gameObject()->SetParent(gameObject(), false);
            cell->gameObject()->SetActive(false);
          }
        }
        SceneObject::Destroy(c->gameObject());
      }
      cellContainers.resize(static_cast<size_t>(want));
    }
  }

  virtual void ElementInit(TContainer* container, const TData& model, int /*index*/) {
    if (TCell* cell = container ? container->Element.get() : nullptr) cell->SetData(model);
  }

  virtual void CalculateVisibleRowRange() {
    RectTransform* content = Content();
    RectTransform* view = scrollRect ? scrollRect->viewport() : nullptr;
    const bool horizontal = dirType == ListDirection::Horizontal;
    const float pitch = horizontal ? CellWidth() : CellHeight();
    if (!content || !view || pitch <= 0) {
      if (pitch <= 0) Log::Once("ListLeader.pitch", "ListLeader: the row pitch must be positive");
      minRowIndex = maxRowIndex = 0;
      return;
    }
    const float extent = horizontal ? view->rect().width : view->rect().height;
    const float offset =
        horizontal ? -content->anchoredPosition().x : content->anchoredPosition().y;
    minRowIndex = static_cast<int>(offset / pitch) - 1;
    maxRowIndex = static_cast<int>((extent + offset) / pitch) + 1;
  }

  void AdjustCurrentCells(bool force) {
    const int columns = std::max(CellColumnCount(), 1);
    const int count = static_cast<int>(models.size());
    const int start = std::max(minRowIndex * columns, 0);
    const int end = std::min(maxRowIndex * columns, count);
    if (!force && start == minCellIndex && end == maxCellIndex) return;
    for (int i = minCellIndex; i < maxCellIndex; ++i) {
      if (i < start || i >= end) RecycleCell(i);
    }
    const int containers = static_cast<int>(cellContainers.size());
    for (int i = start; i < end && i < containers; ++i) {
      if (i < minCellIndex || i >= maxCellIndex) GetCellElement(i);
      ElementInit(cellContainers[static_cast<size_t>(i)].get(), models[static_cast<size_t>(i)], i);
    }
    minCellIndex = start;
    maxCellIndex = end;
  }

  void GetCellElement(int index) {
    TContainer* container = cellContainers[static_cast<size_t>(index)].get();
    if (!container) return;
    if (container->Element.alive()) return;  // a forced reload keeps what is shown
    TCell* cell = nullptr;
    while (!cell && !cellReusePool.empty()) {
      cell = cellReusePool.back().get();
      cellReusePool.pop_back();
    }
    if (cell) {
      cell->gameObject()->SetParent(container->gameObject(), true);
      cell->gameObject()->SetActive(true);
      cell->transform().SetLocalPosition({0, 0, 0});
    } else if (TCell* tmpl = cellPrefab.get()) {
      SceneObject* copy = SceneObject::Instantiate(tmpl->object(), container->gameObject());
      if (copy) copy->SetActive(true);
      cell = copy ? copy->GetComponent<TCell>() : nullptr;
    }
    container->Element = Ref<TCell>(cell);
  }

  void RecycleCell(int index) {
    if (index < 0 || index >= static_cast<int>(cellContainers.size())) return;
    TContainer* container = cellContainers[static_cast<size_t>(index)].get();
    if (!container || !container->Element.alive()) return;
    cellReusePool.push_back(container->Element);
    container->Element = {};
  }

  RectTransform* Content() const {
    if (RectTransform* c = scrollContent.get()) return c;
    return scrollRect ? scrollRect->content() : nullptr;
  }

 private:
  TContainer* MakeContainer() {
    TContainer* tmpl = cellContainerPrefab.get();
    SceneObject* parent = scrollContent.gameObject();
    if (!tmpl || !parent) {
      Log::Once("ListLeader.setup", "ListLeader: container template or content not set up");
      return nullptr;
    }
    SceneObject* copy = SceneObject::Instantiate(tmpl->object(), parent);
    if (!copy) return nullptr;
    copy->SetActive(true);
    if (RectTransform* rt = RectTransform::Of(*copy)) rt->SetSize({cellWidth, cellHeight});
    return copy->GetComponent<TContainer>();
  }
};

}  // namespace qv
