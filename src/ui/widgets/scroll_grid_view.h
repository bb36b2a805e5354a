#pragma once
// A vertical grid of equal cells for long item lists: it only ever owns enough cell views to fill
// the viewport plus a spare row above and below. On every scroll notification it works out the row
// at the top and refills and moves all its elements.
//
//   grid->Init();
//   grid->SetDataSource(items, int(items.size()), 0);
//   ...
//   grid->Dispose();
#include <memory>
#include <vector>

#include "core/objects/mono_pool_object.h"
#include "core/objects/mono_pooler.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class LayoutElement;
class RectTransform;
class ScrollRect;
class SceneObject;

// Marker of the items a grid shows.
class IScrollGridData {
 public:
  virtual ~IScrollGridData() = default;
};

class ScrollGridViewElement : public MonoPoolObject {
 public:
  virtual void UpdatePosition(Vector2 position);
  // data may be none (a grid position past the data) and index -1 (a position past the count).
  virtual void SetElementData(const std::shared_ptr<IScrollGridData>& data, int index) = 0;
};

// Keeps the data as its own type (none stays none).
template <class T>
class ScrollGridViewElementOf : public ScrollGridViewElement {
 public:
  std::shared_ptr<T> elementData;
  void SetElementData(const std::shared_ptr<IScrollGridData>& data, int /*index*/) override {
    elementData = std::dynamic_pointer_cast<T>(data);
  }
};

struct GridPadding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class ScrollGridView : public Component {
 public:
  // Set up per grid.
  TransformRef<RectTransform> container;
  GridPadding padding;
  Vector2 cellSize{30, 10};
  Vector2 spacing;
  int numberOfColumns = 3;
  int numberOfRows = 1;
  Ref<LayoutElement> contentLayoutElement;
  Ref<SceneObject> elementPrefab;

  virtual void Init();
  virtual void Dispose();
  virtual void OnScrolled(Vector2 position);

  void SetDataSource(std::vector<std::shared_ptr<IScrollGridData>> data, int count, int start);
  template <class T>
  void SetDataSource(const std::vector<std::shared_ptr<T>>& data, int count, int start) {
    std::vector<std::shared_ptr<IScrollGridData>> items(data.begin(), data.end());
    SetDataSource(std::move(items), count, start);
  }

  // The element views in use, in display order.
  std::vector<ScrollGridViewElement*> elements() const;
  int maxRows() const { return maxRows_; }
  Vector2 contentSize() const { return contentSize_; }
  Vector2 offset() const { return offset_; }
  bool isDisposed() const { return isDisposed_; }
  int firstRow() const { return first_row_; }

  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  void RefreshElements();
  RectTransform* Content() const;

  TransformRef<RectTransform> myRectTransform;
  Ref<ScrollRect> scrollRect;
  std::shared_ptr<MonoPooler<ScrollGridViewElement>> pooler;
  std::vector<Ref<ScrollGridViewElement>> elements_;
  std::vector<std::shared_ptr<IScrollGridData>> dataSource;
  int maxCount = 0;
  Vector2 viewSize;
  Vector2 contentSize_, offset_;
  int maxRows_ = 0;
  int first_row_ = 0;
  bool isDisposed_ = false;
};

}  // namespace qv
