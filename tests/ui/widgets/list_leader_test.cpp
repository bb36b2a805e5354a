// The placeholder-per-item recycling list: the visible range with one spare row on each side,
// cells moving through the reuse pool on long jumps, shrinking data, and ScrollToCell.
#include "ui/widgets/list_leader.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/ui/widgets_fixture.h"

namespace qv {
namespace {

class Row : public ListCell<int> {
 public:
  // Starts at -1, which no test data contains, so a cell that was never filled fails the
  // comparison in Bound.
  int shown = -1;
  void SetData(const int& data) override { shown = data; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class Slot : public ListCellContainer<Row> {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Opens the list to the tests: start-up copies source into models, and the cell pitch is the size
// plus spacing in both directions.
class Rows : public ListLeader<Slot, Row, int> {
 public:
  std::vector<int> source;
  float spacing = 0;
  int columns = 1;
  void GetModels() override { models = source; }
  float CellHeight() const override { return cellHeight + spacing; }
  float CellWidth() const override { return cellWidth + spacing; }
  int CellColumnCount() const override { return columns; }
  // Replaces models directly and leaves source alone, then asks for a forced load so that cells
  // already in place are filled again.
  void Reload(std::vector<int> data) {
    models = std::move(data);
    LoadCells(true);
  }
};

// Data values are 100 + index, so a cell showing the wrong item is caught.
std::vector<int> Data(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 100);
  return v;
}

class ListLeaderTest : public test::WidgetFixture {
 public:
  // The content hangs from its top-left corner, so scrolling down is a positive y and scrolling
  // right a negative x. Templates, scroll rect and source must all be set before the closing
  // Frame, which runs the start-up.
  void Build(ListDirection dir, Vector2 view_size, Vector2 cell_size, int count, int columns = 1) {
    SceneObject* view = MakeRect("List", canvas_object, {0, 0}, view_size);
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetMovementType(ScrollMovementType::kUnrestricted);
    scroll->SetInertia(false);
    SceneObject* content_object = SceneObject::CreateWith<RectTransform>("Content", view);
    content = RectTransform::Of(*content_object);
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    scroll->SetContent(content);

    SceneObject* cell = MakeRect("Cell", canvas_object, {}, cell_size);
    Row* row = cell->AddComponent<Row>();
    cell->SetActive(false);
    // The slot template is 1 by 1 on purpose of contrast: a container with the cell's size can
    // only have been resized by the list.
    SceneObject* slot = MakeRect("Slot", canvas_object, {}, {1, 1});
    Slot* slot_comp = slot->AddComponent<Slot>();
    slot->SetActive(false);

    list = view->AddComponent<Rows>();
    list->dirType = dir;
    list->cellPrefab = Ref<Row>(row);
    list->cellContainerPrefab = Ref<Slot>(slot_comp);
    list->scrollRect = Ref<ScrollRect>(scroll);
    list->scrollContent = content;
    list->source = Data(count);
    list->columns = columns;
    Frame();  // start-up on the first frame
  }

  // Indexes whose container shows a cell, checking each shows its own item inside that container.
  std::vector<int> Bound() const {
    std::vector<int> out;
    for (size_t i = 0; i < list->cellContainers.size(); ++i) {
      Slot* slot = list->cellContainers[i].get();
      // Containers out of range exist but hold no cell, so they are passed over rather than
      // reported.
      if (!slot || !slot->Element) continue;
      out.push_back(static_cast<int>(i));
      EXPECT_EQ(slot->Element->shown, list->models[i]) << "index " << i;
      EXPECT_EQ(slot->Element->gameObject()->parent(), slot->gameObject());
    }
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
  }
  // Every cell copy in the scene, shown or pooled (the template itself excluded).
  int CellsAlive() const {
    // Subtracts the one template under the canvas, so the count holds for a single Build per test.
    return static_cast<int>(canvas_object->GetComponentsInChildren<Row>(true).size()) - 1;
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Rows* list = nullptr;
};

// The first row is floor(offset / 100) - 1 and the end row, not itself bound, is floor((offset +
// 450) / 100) + 1. Offset 450 gives 3 and 10, so rows 3 to 9 hold cells. At offset 0 the range is
// -1 to 5, and binding is limited to rows that exist. With three columns those five rows cover 15
// items.
TEST_F(ListLeaderTest, VisibleRangeKeepsOneSpareRowOnEachSide) {
  struct Case {
    const char* name;
    ListDirection dir;
    int columns;
    Vector2 position;
    int min_row, max_row;
    std::vector<int> bound;
  };
  const Case cases[] = {
      {"top", ListDirection::Vertical, 1, {0, 0}, -1, 5, Range(0, 5)},
      {"scrolled", ListDirection::Vertical, 1, {0, 450}, 3, 10, Range(3, 10)},
      {"grid", ListDirection::Vertical, 3, {0, 0}, -1, 5, Range(0, 15)},
      {"horizontal", ListDirection::Horizontal, 1, {-450, 0}, 3, 10, Range(3, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.dir, {450, 450}, {100, 100}, 40, c.columns);
    content->SetAnchoredPosition(c.position);
    Frame();
    EXPECT_EQ(list->minRowIndex, c.min_row);
    EXPECT_EQ(list->maxRowIndex, c.max_row);
    EXPECT_EQ(Bound(), c.bound);
    // Every model has a container; only the cells inside them are recycled.
    EXPECT_EQ(list->cellContainers.size(), 40u);
    SceneObject::DestroyImmediate(list->gameObject());
    Frame();
  }
}

TEST_F(ListLeaderTest, ContainersTakeTheCellSize) {
  Build(ListDirection::Vertical, {450, 450}, {320, 100}, 3);
  for (auto& slot : list->cellContainers) {
    EXPECT_EQ(RectTransform::Of(*slot)->rect().size(), Vector2(320, 100));
  }
  EXPECT_EQ(list->cellWidth, 320);
  EXPECT_EQ(list->cellHeight, 100);
}

TEST_F(ListLeaderTest, LongJumpBackReusesTheCellsOfTheOldRange) {
  Build(ListDirection::Vertical, {450, 450}, {100, 100}, 40);
  content->SetAnchoredPosition({0, 1500});
  Frame();
  ASSERT_EQ(Bound(), Range(14, 20));
  const int made = CellsAlive();
  // The first range needed five cells and this one needs six, so five were reused and one was
  // added.
  EXPECT_EQ(made, 6);

  // Rows 14 to 19 and 4 to 9 do not overlap. All six cells must return to the pool before the new
  // rows are filled, otherwise extra copies would be made and CellsAlive would grow.
  content->SetAnchoredPosition({0, 500});  // 1000 towards the start in one frame
  Frame();
  EXPECT_EQ(Bound(), Range(4, 10));
  EXPECT_EQ(CellsAlive(), made);  // all came from the pool
  EXPECT_TRUE(list->cellReusePool.empty());
}

TEST_F(ListLeaderTest, ReloadWithFewerModelsDropsTheSurplusContainersButKeepsTheirCells) {
  Build(ListDirection::Vertical, {450, 450}, {100, 100}, 20);
  ASSERT_EQ(Bound(), Range(0, 5));
  // Containers 3 and 4 go while they still show cells. Destroying an object takes its children
  // along, so the cells have to move out first; the checks below expect both in the pool and
  // alive.
  list->Reload(Data(3));
  Frame();  // destroys land at the end of the frame
  EXPECT_EQ(list->cellContainers.size(), 3u);
  EXPECT_EQ(content->gameObject()->childCount(), 3);
  EXPECT_EQ(Bound(), Range(0, 3));
  for (auto& cell : list->cellReusePool) EXPECT_TRUE(cell.alive());
  EXPECT_EQ(list->cellReusePool.size(), 2u);

  list->Reload(Data(20));  // the pooled cells serve the new containers
  Frame();
  EXPECT_EQ(Bound(), Range(0, 5));
  // Three cells stayed in place and two came from the pool, so no sixth copy appears.
  EXPECT_EQ(CellsAlive(), 5);
  for (int i : Bound()) {
    // A cell taken back from the pool must be visible again, whatever state it was kept in.
    EXPECT_TRUE(list->cellContainers[static_cast<size_t>(i)]->Element->gameObject()->activeSelf());
  }
}

TEST_F(ListLeaderTest, ReloadRefillsCellsThatStayInRange) {
  Build(ListDirection::Vertical, {450, 450}, {100, 100}, 10);
  std::vector<int> other = Data(10);
  for (int& v : other) v += 1000;
  // The visible range is the same before and after, so a load that only filled newly entered rows
  // would leave the old values from 100 upwards on screen.
  list->Reload(other);
  Bound();  // every bound cell shows the new value
  EXPECT_EQ(list->cellContainers[0]->Element->shown, 1100);
}

TEST_F(ListLeaderTest, ScrollToCellMovesTheContentOneRowShort) {
  Build(ListDirection::Vertical, {450, 450}, {100, 80}, 40);
  // Cells 80 high plus 20 make a pitch of 100. The target is max(0, index - 1) * 100: index 5
  // gives 400 and index 30 gives 2900, while 0 and 1 both stop at the start.
  list->spacing = 20;
  struct Case {
    int index;
    float y;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, 400}, Case{30, 2900}}) {
    // An offset that matches no expected result: y must be overwritten, and x must come through as
    // -7.
    content->SetAnchoredPosition({-7, 123});
    list->ScrollToCell(c.index);
    EXPECT_EQ(content->anchoredPosition(), Vector2(-7, c.y)) << "index " << c.index;
  }
  Frame();
  // The last case left the content at 2900, so the range runs from 29 - 1 to 33 + 1, end excluded.
  EXPECT_EQ(Bound(), Range(28, 34));
}

}  // namespace
}  // namespace qv
