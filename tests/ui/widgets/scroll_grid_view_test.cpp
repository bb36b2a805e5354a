// The fixed-element grid: element count from the viewport, content size and start row, the top
// row for a scroll offset, cell centres, positions past the data, and Dispose.
#include "ui/widgets/scroll_grid_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/widgets_fixture.h"

namespace qv {
namespace {

struct Item : IScrollGridData {
  explicit Item(int v) : value(v) {}
  int value;
};

// Remembers the last index it was given and how often it was filled. The index starts at -2
// because the grid passes -1 for positions past the data, so a tile that was never filled can be
// told from an empty one.
class Tile : public ScrollGridViewElementOf<Item> {
 public:
  int index = -2;
  int fills = 0;
  void SetElementData(const std::shared_ptr<IScrollGridData>& data, int i) override {
    // The base version comes first: it takes care of elementData, which the tests read next to the
    // index recorded here.
    ScrollGridViewElementOf<Item>::SetElementData(data, i);
    index = i;
    ++fills;
  }
  // Copies of the template must again be of type Tile, since Tiles() casts the grid's elements
  // without a check.
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

std::vector<std::shared_ptr<Item>> Items(int n) {
  std::vector<std::shared_ptr<Item>> v;
  // Values start at 500 so that an item's value cannot be mistaken for its index.
  for (int i = 0; i < n; ++i) v.push_back(std::make_shared<Item>(500 + i));
  return v;
}

class ScrollGridViewTest : public test::WidgetFixture {
 public:
  // Wires up a grid the way a screen would. The fields are set before Init, and the data source is
  // left to the test, so the element count can be checked on its own.
  void Build(Vector2 view_size, Vector2 cell, Vector2 gap, GridPadding pad = {}) {
    SceneObject* view = MakeRect("Grid", canvas_object, {0, 0}, view_size);
    scroll = view->AddComponent<ScrollRect>();
    // Unrestricted movement without inertia keeps the content where a test puts it, instead of
    // pulling it back to the bounds or letting it drift on.
    scroll->SetMovementType(ScrollMovementType::kUnrestricted);
    scroll->SetInertia(false);
    scroll->SetHorizontal(false);
    SceneObject* content_object = SceneObject::CreateWith<RectTransform>("Content", view);
    content = RectTransform::Of(*content_object);
    // Anchored and pivoted at the top, so an anchored y of 250 means that the content has moved up
    // by 250 units.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    layout = content_object->AddComponent<LayoutElement>();

    SceneObject* tile = MakeRect("Tile", canvas_object, {}, cell);
    tile->AddComponent<Tile>();
    tile->SetActive(false);

    grid = view->AddComponent<ScrollGridView>();
    grid->container = content;
    grid->padding = pad;
    grid->cellSize = cell;
    grid->spacing = gap;
    grid->contentLayoutElement = Ref<LayoutElement>(layout);
    grid->elementPrefab = Ref<SceneObject>(tile);
    grid->Init();
    Frame();  // the scroll view takes its first measure
  }
  std::vector<Tile*> Tiles() const {
    std::vector<Tile*> out;
    for (auto* e : grid->elements()) out.push_back(static_cast<Tile*>(e));
    return out;
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  LayoutElement* layout = nullptr;
  ScrollGridView* grid = nullptr;
};

TEST(ScrollGridViewDefaultsTest, StartsWithThreeColumnsOfSmallCells) {
  ScrollGridView grid;
  EXPECT_EQ(grid.cellSize, Vector2(30, 10));
  EXPECT_EQ(grid.numberOfColumns, 3);
  EXPECT_EQ(grid.numberOfRows, 1);
}

TEST_F(ScrollGridViewTest, ElementsCoverTheViewportPlusTwoRows) {
  Build({600, 300}, {100, 100}, {0, 0});
  // A viewport of 300 shows three rows of 100, and two spare rows make 5. With three columns that
  // gives the 15 elements expected below.
  EXPECT_EQ(grid->maxRows(), 5);
  grid->SetDataSource(Items(100), 100, 0);
  EXPECT_EQ(grid->elements().size(), 15u);
  for (Tile* t : Tiles()) EXPECT_EQ(t->gameObject()->parent(), content->gameObject());
  // A new data source reuses the same elements.
  std::vector<Tile*> before = Tiles();
  grid->SetDataSource(Items(4), 4, 0);
  std::vector<Tile*> after = Tiles();
  // Sorted because only the set of elements has to be the same; their order may change between
  // data sources.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

TEST_F(ScrollGridViewTest, ContentIsSizedForAllRowsAndStartsAtTheStartRow) {
  Build({600, 300}, {100, 100}, {20, 10}, {5, 7, 11, 13});
  // Ten items in three columns need four rows, the last one holding a single item. The four
  // paddings all differ, so a mixed-up side would change the sums below.
  grid->SetDataSource(Items(10), 10, 7);
  EXPECT_EQ(grid->numberOfRows, 4);
  // A gap follows each column but the last: 3 * 120 - 20 = 340, plus 12 of padding makes 352. The
  // height follows the same pattern, 440 - 10 + 24 = 454.
  EXPECT_FLOAT_EQ(layout->preferredWidth(), 120 * 3 - 20 + 5 + 7);
  EXPECT_FLOAT_EQ(layout->preferredHeight(), 110 * 4 - 10 + 11 + 13);
  // The 352 wide block in a 600 wide viewport leaves 248, and half of that, 124, goes to its left.
  EXPECT_EQ(grid->offset(), Vector2((600 - 352) * 0.5f, 0));
  // Index 7 lies in row 7 / 3 = 2. The top padding is not part of the start position.
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 110 * 2));  // row of index 7
}

TEST_F(ScrollGridViewTest, TopRowFollowsTheScrollOffset) {
  Build({600, 300}, {100, 90}, {0, 10});
  grid->SetDataSource(Items(300), 300, 0);
  struct Case {
    float y;
    int row;
  };
  // A row takes 90 + 10 = 100 units. An offset of exactly 100 still counts as row 0, while 250
  // gives 2 and 1234 gives 12.
  for (const Case& c : {Case{0, 0}, Case{100, 0}, Case{250, 2}, Case{1234, 12}}) {
    content->SetAnchoredPosition({0, c.y});
    Frame();  // the scroll view reports the move
    EXPECT_EQ(grid->firstRow(), c.row) << "y " << c.y;
    std::vector<Tile*> tiles = Tiles();
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
      // Elements are ordered from the first shown row. At y 1234, i = 4 is index 12 * 3 + 4 = 40,
      // with value 540, in column 1 and row 13: its centre is 150 right of the offset and 1345
      // down, 45 being half the cell height.
      const int index = c.row * 3 + i;
      ASSERT_TRUE(tiles[static_cast<size_t>(i)]->elementData);
      EXPECT_EQ(tiles[static_cast<size_t>(i)]->elementData->value, 500 + index);
      // Cell centres from the content's top-left, y downwards.
      EXPECT_EQ(RectTransform::Of(*tiles[static_cast<size_t>(i)])->anchoredPosition(),
                Vector2(grid->offset().x + 100.f * (i % 3) + 50, -100.f * (index / 3) - 45));
    }
  }
}

TEST_F(ScrollGridViewTest, PositionsPastTheDataGetNoItem) {
  Build({600, 300}, {100, 100}, {0, 0});
  // The count is larger than the list on purpose. Of the 15 elements, 0 to 6 get an item, 7 to 9
  // get their index but no item, and 10 to 14 get -1.
  grid->SetDataSource(Items(7), 10, 0);
  std::vector<Tile*> tiles = Tiles();
  for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
    Tile* t = tiles[static_cast<size_t>(i)];
    EXPECT_EQ(t->elementData != nullptr, i < 7) << i;
    EXPECT_EQ(t->index, i < 10 ? i : -1) << i;
  }
}

TEST_F(ScrollGridViewTest, GridShorterThanItsViewportShowsItsItemsFromTheTop) {
  Build({600, 300}, {100, 100}, {0, 0});
  grid->SetDataSource(Items(2), 2, 0);
  // One row of data against five rows of elements would put the last possible first row at 1 - 5 =
  // -4, so it has to be held at 0.
  EXPECT_EQ(grid->firstRow(), 0);
  std::vector<Tile*> tiles = Tiles();
  EXPECT_EQ(tiles[0]->elementData->value, 500);
  EXPECT_EQ(tiles[1]->elementData->value, 501);
  EXPECT_EQ(tiles[2]->index, -1);
}

TEST_F(ScrollGridViewTest, AtTheEndTheElementsCoverTheLastRows) {
  Build({600, 300}, {100, 100}, {0, 0});
  grid->SetDataSource(Items(300), 300, 0);  // 100 rows, 5 rows of elements
  // The very bottom: 100 rows of 100 less the viewport of 300. The offset alone would give row 97,
  // but the first row stops at 100 - 5 = 95, so that the last element, 95 * 3 + 14, is item 299.
  content->SetAnchoredPosition({0, 9700});
  Frame();
  EXPECT_EQ(grid->firstRow(), 95);
  EXPECT_EQ(Tiles().back()->elementData->value, 500 + 299);
}

TEST_F(ScrollGridViewTest, DisposedGridIgnoresScrolling) {
  Build({600, 300}, {100, 100}, {0, 0});
  grid->SetDataSource(Items(100), 100, 0);
  std::vector<Tile*> tiles = Tiles();
  // Taken before Dispose, since filling already happened with the data source; only later fills
  // would count against the grid. The final check reads the tile again, so it relies on the
  // elements outliving that call.
  const int fills = tiles[0]->fills;
  grid->Dispose();
  EXPECT_TRUE(grid->isDisposed());
  content->SetAnchoredPosition({0, 500});
  Frame();
  // Calls the handler directly as well, so the test covers a grid that is still notified and not
  // only one that has stopped listening.
  grid->OnScrolled({});
  EXPECT_EQ(tiles[0]->fills, fills);
}

}  // namespace
}  // namespace qv
