#pragma once
// A scroll view over a long list of items of varying sizes that only makes views for the items in
// sight. The owner gives three callbacks (count, size, fill) and calls UpdateData whenever its
// data change. Sizes are asked only as far down the list as the view has needed so far, so a list
// of thousands costs little until it is scrolled; the few views are recycled as items scroll by.
//
//   list->SetItemCountFunc([this] { return int(rows.size()); });
//   list->SetItemSizeFunc([this](int i) { return Vector2(1000, rows[i].tall ? 240 : 160); });
//   list->SetUpdateFunc([this](int i, RectTransform* view) { Fill(view, rows[i]); });
//   list->UpdateData(false);
//
// Coordinates: the content is anchored by its top-left corner; items sit with their bottom-left
// corner at rect (x, y) measured from there, y growing upwards (rows below the top are negative).
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/objects/simple_obj_pool.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/ui/scroll_rect.h"
#include "engine/util/math_types.h"

namespace qv {

class RectTransform;
class SceneObject;

// The lowest bit set means the list scrolls vertically.
enum class DynamicScrollLayout : int {
  Vertical = 1,
  Horizontal = 2,
  VerticalThenHorizontal = 4,  // fills columns downwards, scrolls horizontally
  HorizontalThenVertical = 5,  // fills rows to the right, scrolls vertically
};

// Slots of criticalItemIndex.
enum DynamicScrollEdge : int { UpToHide = 0, DownToHide = 1, UpToShow = 2, DownToShow = 3 };

struct DynamicScrollItem {
  Ref<SceneObject> item;  // the attached view, none when not shown
  Rect rect;              // in content coordinates, valid when !rectDirty
  bool rectDirty = true;
};

class DynamicScrollView : public ScrollRect {
 public:
  static constexpr int flagScrollDirection = 1;
  // Added below the last laid-out item so the list can scroll a little past its end.
  static constexpr float kContentTail = 220;

  using UpdateFunc = std::function<void(int index, RectTransform* view)>;
  using ItemSizeFunc = std::function<Vector2(int index)>;
  using ItemCountFunc = std::function<int()>;

  DynamicScrollView() = default;
  // Copies carry the settings, not the views or the pool of the original.
  DynamicScrollView(const DynamicScrollView& other);

  // Per-view settings, given by each screen's setup.
  DynamicScrollLayout m_layoutType = DynamicScrollLayout::Vertical;
  Ref<SceneObject> itemTemplate;
  int poolSize = 0;
  int maxShownCount = 0;
  int extraDisplayContent = 0;
  Vector2 defaultItemSize;

  void SetUpdateFunc(UpdateFunc f) { updateFunc = std::move(f); }
  void SetItemSizeFunc(ItemSizeFunc f) { itemSizeFunc = std::move(f); }
  void SetItemCountFunc(ItemCountFunc f) { itemCoundFunc = std::move(f); }

  // Immediately: refresh now; otherwise one refresh a frame later however often it is asked.
  void UpdateData(bool immediately);
  DynamicScrollLayout layoutType() const { return m_layoutType; }

  // Every content move of the scroll view comes through here; the edges of the shown range follow.
  void SetContentAnchoredPosition(Vector2 position) override;

  // Queries for screens and tests.
  bool IsIndexInView(int index);
  // The attached view of an index, nullptr when none (or outside the data).
  RectTransform* ItemViewAt(int index) const;
  // The laid-out rectangle of an index (laid out on demand); an empty rect outside the data.
  Rect ItemRect(int index);
  int shownCount() const { return shown_count_; }
  int dataCount() const { return m_dataCount; }
  bool willUpdateData() const { return willUpdateData_; }
  const std::array<int, 4>& criticalItemIndex() const { return criticalItemIndex_; }
  const Rect& refRect() const { return refRect_; }
  int pooledCount() const { return itemPool ? itemPool->pooledCount() : 0; }
  SceneObject* poolNode() const { return pool_node_.get(); }

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  void PrepareView();
  void InitPool();
  void ComputeViewRect();
  void RefreshNow();
  Task DelayUpdateData();

  void AttachItem(SceneObject* view, int index);
  void RefreshItem(SceneObject* view, int index);
  void PlaceItem(SceneObject* view, int index);
  void RecycleItem(int index);
  SceneObject* TakeView();

  void ComputeItemRect(int index);
  void AdvanceCursor(Vector2& cursor, Vector2 size) const;
  Vector2 GetItemSize(int index) const;
  void ApplyContentSize(Vector2 cursor, Vector2 last_size);

  void CheckEdges();
  bool ShouldCheckEdge(int slot) const;
  void HideCheck(int slot);
  void ShowCheck(int slot);
  int ClampIndex(int index) const;
  bool Vertical() const { return (static_cast<int>(m_layoutType) & flagScrollDirection) != 0; }

  UpdateFunc updateFunc;
  ItemSizeFunc itemSizeFunc;
  ItemCountFunc itemCoundFunc;
  std::vector<DynamicScrollItem> managedItems;
  int m_dataCount = 0;
  std::array<int, 4> criticalItemIndex_{-1, -1, -1, -1};
  Rect refRect_;
  Vector2 m_prevPosition, m_curDelta;
  std::optional<SimpleObjPool<Ref<SceneObject>>> itemPool;
  Ref<SceneObject> pool_node_;
  bool initialized = false;
  bool willUpdateData_ = false;
  bool refreshing_ = false;
  int shown_count_ = 0;
};

}  // namespace qv
