// Layout groups, layout elements and content size fitters, run by the frame's layout phase (and
// by a forced rebuild). Child rects are checked as (left, top, width, height) inside the group,
// measured from its top-left corner with y down, which is how the cases are worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "widgets_fixture.h"

namespace qv {
namespace {

// Builds a layout group with children on the canvas, lets a layout pass run and compares where the
// children end up. MakeGroupObject has to come first, since AddChild and Placed work on the
// group_object it sets; a test then adds the group component and the children, runs a frame and
// calls ExpectPlaced or reads the rects. A ChildSpec gives a child's own size and its layout
// wishes, where -1 means not stated. The last two tests put a PassCounter on the group to see
// whether a pass ran at all, not just where things landed.
struct ChildSpec {
  Vector2 size{100, 100};  // its own size (used when the group does not control it)
  float min_w = -1, pref_w = -1, flex_w = -1;
  float min_h = -1, pref_h = -1, flex_h = -1;
};

// A child with a layout element only when it states something.
ChildSpec Sized(float w, float h) { return {{w, h}}; }
// The child's own size stays at the default 100 x 100, which shows on an axis the group does not
// control: Prefers(100, 50) in a row that controls widths alone comes out 100 high, not 50.
ChildSpec Prefers(float w, float h, float flex_w = -1, float flex_h = -1) {
  ChildSpec c;
  c.pref_w = w;
  c.pref_h = h;
  c.flex_w = flex_w;
  c.flex_h = flex_h;
  return c;
}

class LayoutTest : public test::WidgetFixture {
 public:
  SceneObject* MakeGroupObject(Vector2 size) {
    group_object = MakeRect("Group", canvas_object, {0, 0}, size);
    return group_object;
  }
  SceneObject* AddChild(const ChildSpec& child) {
    std::string name = "Child" + std::to_string(group_object->childCount());
    SceneObject* o = MakeRect(name, group_object, {0, 0}, child.size);
    // Zero counts as stated; a negative value does not. Once one value is stated the others are
    // handed to the element as they are, -1 included.
    if (child.min_w >= 0 || child.pref_w >= 0 || child.flex_w >= 0 || child.min_h >= 0 ||
        child.pref_h >= 0 || child.flex_h >= 0) {
      auto* e = o->AddComponent<LayoutElement>();
      e->SetMinWidth(child.min_w);
      e->SetPreferredWidth(child.pref_w);
      e->SetFlexibleWidth(child.flex_w);
      e->SetMinHeight(child.min_h);
      e->SetPreferredHeight(child.pref_h);
      e->SetFlexibleHeight(child.flex_h);
    }
    return o;
  }
  // (left, top, width, height) of a child inside the group, y down from the group's top.
  Rect Placed(const SceneObject* child) const {
    RectTransform* g = RectTransform::Of(*group_object);
    Vector3 corners[4];
    RectTransform::Of(*child)->GetWorldCorners(corners);
    // Going through world space and back into the group's space makes the result independent of
    // the child's anchors and pivot. In a group whose rect runs from -250 to 250 and -150 to 150,
    // a child with corners (-245, 93) and (-145, 143) gives left -245 + 250 = 5, top 150 - 143 =
    // 7, and size 100 x 50.
    Vector2 bl = g->WorldToLocal(corners[0]);
    Vector2 tr = g->WorldToLocal(corners[2]);
    Rect gr = g->rect();
    return {bl.x - gr.xMin(), gr.yMax() - tr.y, tr.x - bl.x, tr.y - bl.y};
  }
  void ExpectPlaced(const SceneObject* child, Rect want) const {
    // Names the child in a failure, since the checks below are shared by all callers.
    SCOPED_TRACE(child->name());
    Rect got = Placed(child);
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
  }

  // Set by MakeGroupObject and stale after an engine reset, so the table tests make a new group
  // for each case.
  SceneObject* group_object = nullptr;
};

TEST_F(LayoutTest, RowsAndColumns) {
  struct Case {
    const char* name;
    bool vertical;
    Vector2 group_size;
    RectOffset padding;
    float spacing;
    TextAnchor align;
    // With control the group sets the children's size on that axis; without it they keep their
    // own. Expand shares out the spare space, which makes the children larger when they are
    // controlled and otherwise just enlarges the cells they sit in.
    bool control_w, control_h, expand_w, expand_h;
    std::vector<ChildSpec> children;
    // One rect per child, in the order of children; the loop below indexes both lists together.
    std::vector<Rect> placed;
  };
  using A = TextAnchor;
  const RectOffset pad{5, 0, 7, 0};  // left, right, top, bottom
  // How the row numbers come about: the padding leaves 500 - 5 = 495 of width, and the children
  // with their gap need 100 + 10 + 80 = 190, so 305 is spare. Centred, the row starts at 5 + 305 /
  // 2 = 157.5. Expanded, each cell gains 152.5, so the first is 252.5 wide and the second starts
  // at 5 + 252.5 + 10 = 267.5. A child centred in its cell moves in by a further 76.25, to 81.25
  // and 343.75. A single flexible child takes all of the spare width: 80 + 305 = 385.
  const std::vector<Case> cases = {
      {"row, padding and spacing",
       false,
       {500, 300},
       pad,
       10,
       A::kUpperLeft,
       false,
       false,
       false,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{5, 7, 100, 50}, {115, 7, 80, 60}}},
      {"row centred",
       false,
       {500, 300},
       pad,
       10,
       A::kMiddleCenter,
       false,
       false,
       false,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{157.5f, 128.5f, 100, 50}, {267.5f, 123.5f, 80, 60}}},
      {"row aligned lower right",
       false,
       {500, 300},
       pad,
       10,
       A::kLowerRight,
       false,
       false,
       false,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{310, 250, 100, 50}, {420, 240, 80, 60}}},
      // Expanding without control: each child gets an equal share of the spare width as its
      // cell and sits in it by the alignment.
      {"row expands cells",
       false,
       {500, 300},
       pad,
       10,
       A::kUpperLeft,
       false,
       false,
       true,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{5, 7, 100, 50}, {267.5f, 7, 80, 60}}},
      {"row expands cells, centred",
       false,
       {500, 300},
       pad,
       10,
       A::kUpperCenter,
       false,
       false,
       true,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{81.25f, 7, 100, 50}, {343.75f, 7, 80, 60}}},
      {"row controls and expands widths",
       false,
       {500, 300},
       pad,
       10,
       A::kUpperLeft,
       true,
       false,
       true,
       false,
       {Prefers(100, 50), Prefers(80, 60)},
       {{5, 7, 252.5f, 100}, {267.5f, 7, 232.5f, 100}}},
      {"flexible child takes the spare width",
       false,
       {500, 300},
       pad,
       10,
       A::kUpperLeft,
       true,
       false,
       false,
       false,
       {Prefers(100, 50), Prefers(80, 60, 1)},
       {{5, 7, 100, 100}, {115, 7, 385, 100}}},
      {"heights controlled: preferred",
       false,
       {500, 300},
       pad,
       10,
       A::kUpperLeft,
       true,
       true,
       false,
       false,
       {Prefers(100, 50), Prefers(80, 60)},
       {{5, 7, 100, 50}, {115, 7, 80, 60}}},
      {"heights controlled and expanded",
       false,
       {500, 300},
       pad,
       10,
       A::kUpperLeft,
       true,
       true,
       false,
       true,
       {Prefers(100, 50), Prefers(80, 60)},
       {{5, 7, 100, 293}, {115, 7, 80, 293}}},
      {"column, padding and spacing",
       true,
       {500, 300},
       {0, 0, 10, 0},
       5,
       A::kUpperLeft,
       false,
       false,
       false,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{0, 10, 100, 50}, {0, 65, 80, 60}}},
      {"column aligned lower right",
       true,
       {500, 300},
       {0, 0, 10, 0},
       5,
       A::kLowerRight,
       false,
       false,
       false,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{400, 185, 100, 50}, {420, 240, 80, 60}}},
      {"column stretches widths",
       true,
       {500, 300},
       {20, 30, 0, 0},
       0,
       A::kUpperLeft,
       true,
       false,
       true,
       false,
       {Sized(100, 50), Sized(80, 60)},
       {{20, 0, 450, 50}, {20, 50, 450, 60}}},
      // The spare 190 is shared equally: 95 more for each.
      {"column expands heights",
       true,
       {500, 300},
       {},
       10,
       A::kUpperLeft,
       false,
       true,
       false,
       true,
       {Prefers(-1, 40), Prefers(-1, 60)},
       {{0, 0, 100, 135}, {0, 145, 100, 155}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    MakeGroupObject(c.group_size);
    // The shared base type lets the settings below serve rows and columns alike.
    HorizontalOrVerticalLayoutGroup* g = nullptr;
    if (c.vertical) {
      g = group_object->AddComponent<VerticalLayoutGroup>();
    } else {
      g = group_object->AddComponent<HorizontalLayoutGroup>();
    }
    g->SetPadding(c.padding);
    g->SetSpacing(c.spacing);
    g->SetChildAlignment(c.align);
    // All four switches are set in every case, so no expected rect depends on the group's
    // defaults.
    g->SetChildControlWidth(c.control_w);
    g->SetChildControlHeight(c.control_h);
    g->SetChildForceExpandWidth(c.expand_w);
    g->SetChildForceExpandHeight(c.expand_h);
    std::vector<SceneObject*> kids;
    for (const auto& child : c.children) kids.push_back(AddChild(child));
    Frame();
    for (size_t i = 0; i < kids.size(); ++i) ExpectPlaced(kids[i], c.placed[i]);
  }
}

TEST_F(LayoutTest, SmallerThanPreferredShrinksTowardsMin) {
  MakeGroupObject({150, 100});
  auto* g = group_object->AddComponent<HorizontalLayoutGroup>();
  g->SetSpacing(10);
  g->SetChildControlWidth(true);
  // Expanding could not matter here anyway, as there is no spare width: the children would like
  // 190 and the group has 150.
  g->SetChildForceExpandWidth(false);
  ChildSpec a = Prefers(100, -1), b = Prefers(80, -1);
  a.min_w = 20;
  b.min_w = 20;
  SceneObject* ca = AddChild(a);
  SceneObject* cb = AddChild(b);
  Frame();
  // Min total 50, preferred 190: 150 is 100/140 of the way from min to preferred.
  const float t = 100.f / 140.f;
  // In numbers, a gets 20 + 57.14 = 77.14 and b gets 20 + 42.86 = 62.86; with the gap of 10 they
  // fill the 150 exactly.
  EXPECT_NEAR(Placed(ca).width, 20 + 80 * t, 0.01f);
  EXPECT_NEAR(Placed(cb).width, 20 + 60 * t, 0.01f);
  EXPECT_NEAR(Placed(cb).x, 20 + 80 * t + 10, 0.01f);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOut) {
  MakeGroupObject({500, 300});
  auto* g = group_object->AddComponent<HorizontalLayoutGroup>();
  g->SetSpacing(10);
  g->SetChildForceExpandWidth(false);
  g->SetChildForceExpandHeight(false);
  SceneObject* a = AddChild(Sized(100, 50));
  SceneObject* ignored = AddChild(Sized(60, 60));
  ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  // An odd position that the row would not choose, so that any placement by the group shows.
  RectTransform::Of(*ignored)->SetAnchoredPosition({33, 44});
  SceneObject* hidden = AddChild(Sized(70, 70));
  hidden->SetActive(false);
  // Added after the two left-out children, so b shows whether they take up room. It belongs at 100
  // + 10 = 110; gaps kept for them would already push it to 130.
  SceneObject* b = AddChild(Sized(80, 60));
  Frame();
  ExpectPlaced(a, {0, 0, 100, 50});
  ExpectPlaced(b, {110, 0, 80, 60});
  EXPECT_EQ(RectTransform::Of(*ignored)->anchoredPosition(), Vector2(33, 44));
  EXPECT_EQ(RectTransform::Of(*ignored)->anchorMin(), Vector2(0.5f, 0.5f));
  // Switching ignoreLayout off brings it back into the row.
  ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(false);
  Frame();
  // Back in its sibling place between a and b: it starts at 110, and b moves on by its 60 and one
  // more gap to 180.
  ExpectPlaced(ignored, {110, 0, 60, 60});
  ExpectPlaced(b, {180, 0, 80, 60});
}

TEST_F(LayoutTest, GridConstraintsCornersAndAxes) {
  using G = GridLayoutGroup;
  struct Case {
    const char* name;
    G::Constraint constraint;
    int count;
    G::Corner corner;
    G::Axis axis;
    TextAnchor align;
    std::vector<Vector2> cells;  // (left, top) of the five children
  };
  // Cells are 100 x 50 with gaps of 10 and 5, so columns start 110 apart and rows 55 apart. In the
  // flexible case three columns need 320 of the 350 and a fourth would need 430, hence three. The
  // start corner changes the order inside the block but not where the block sits: from the upper
  // right, the first child is at 110, not at the group's right edge. Centred, the 210 x 160 block
  // of two columns and three rows starts at (350 - 210) / 2 = 70 and (300 - 160) / 2 = 70.
  const std::vector<Case> cases = {
      {"flexible: as many columns as fit",
       G::Constraint::kFlexible,
       0,
       G::Corner::kUpperLeft,
       G::Axis::kHorizontal,
       TextAnchor::kUpperLeft,
       {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
      {"two columns",
       G::Constraint::kFixedColumnCount,
       2,
       G::Corner::kUpperLeft,
       G::Axis::kHorizontal,
       TextAnchor::kUpperLeft,
       {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
      {"two rows, filled by rows",
       G::Constraint::kFixedRowCount,
       2,
       G::Corner::kUpperLeft,
       G::Axis::kHorizontal,
       TextAnchor::kUpperLeft,
       {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
      {"two rows, filled by columns",
       G::Constraint::kFixedRowCount,
       2,
       G::Corner::kUpperLeft,
       G::Axis::kVertical,
       TextAnchor::kUpperLeft,
       {{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}}},
      {"two columns from the upper right",
       G::Constraint::kFixedColumnCount,
       2,
       G::Corner::kUpperRight,
       G::Axis::kHorizontal,
       TextAnchor::kUpperLeft,
       {{110, 0}, {0, 0}, {110, 55}, {0, 55}, {110, 110}}},
      {"two columns from the lower left",
       G::Constraint::kFixedColumnCount,
       2,
       G::Corner::kLowerLeft,
       G::Axis::kHorizontal,
       TextAnchor::kUpperLeft,
       {{0, 110}, {110, 110}, {0, 55}, {110, 55}, {0, 0}}},
      {"two columns centred",
       G::Constraint::kFixedColumnCount,
       2,
       G::Corner::kUpperLeft,
       G::Axis::kHorizontal,
       TextAnchor::kMiddleCenter,
       {{70, 70}, {180, 70}, {70, 125}, {180, 125}, {70, 180}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    MakeGroupObject({350, 300});
    auto* g = group_object->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetConstraint(c.constraint);
    // The flexible case carries 0 and leaves the count as the group has it.
    if (c.count > 0) g->SetConstraintCount(c.count);
    g->SetStartCorner(c.corner);
    g->SetStartAxis(c.axis);
    g->SetChildAlignment(c.align);
    std::vector<SceneObject*> kids;
    // Deliberately not the cell size: the grid has to resize them to 100 x 50, as checked below.
    for (int i = 0; i < 5; ++i) kids.push_back(AddChild(Sized(30, 30)));
    Frame();
    for (int i = 0; i < 5; ++i) {
      ExpectPlaced(kids[i], {c.cells[i].x, c.cells[i].y, 100, 50});
    }
  }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithChildren) {
  MakeGroupObject({300, 10});
  RectTransform* rt = RectTransform::Of(*group_object);
  rt->SetPivot({0.5f, 1});  // grows downwards from its top edge
  auto* g = group_object->AddComponent<VerticalLayoutGroup>();
  g->SetPadding({0, 0, 20, 20});
  g->SetSpacing(10);
  // Needed for the preferred heights of the children to reach their rects; their widths are left
  // uncontrolled and stay at 100.
  g->SetChildControlHeight(true);
  g->SetChildForceExpandHeight(false);
  auto* fitter = group_object->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::kPreferredSize);
  for (int i = 0; i < 3; ++i) AddChild(Prefers(-1, 100));
  Frame();
  EXPECT_FLOAT_EQ(rt->rect().height, 20 + 3 * 100 + 2 * 10 + 20);
  EXPECT_FLOAT_EQ(rt->rect().width, 300);  // the other axis is left alone
  // With the pivot on the top edge this is the height of that edge, so an unchanged value after
  // the next child means that the group grew downwards alone.
  float top = rt->anchoredPosition().y;
  SceneObject* last = AddChild(Prefers(-1, 100));
  Frame();
  // 360 from before, plus the new child's 100 and one more gap of 10.
  EXPECT_FLOAT_EQ(rt->rect().height, 470);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, top);
  // Below the top padding and three children with their gaps: 20 + 3 * 110 = 350.
  ExpectPlaced(last, {0, 350, 100, 100});

  // Min fit follows the min sizes instead.
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::kMinSize);
  // The preferred heights stay at 100, so the 190 expected below can come from the min sizes
  // alone; the preferred ones would still give 470.
  for (auto* e : group_object->GetComponentsInChildren<LayoutElement>()) e->SetMinHeight(30);
  Frame();
  EXPECT_FLOAT_EQ(rt->rect().height, 20 + 4 * 30 + 3 * 10 + 20);
}

TEST_F(LayoutTest, FitterOnAGridAndAnImmediateRebuild) {
  // Far too small for the cells, so the size checked at the end has to come from the fitter.
  MakeGroupObject({10, 10});
  auto* g = group_object->AddComponent<GridLayoutGroup>();
  g->SetCellSize({100, 50});
  g->SetSpacing({10, 5});
  g->SetConstraint(GridLayoutGroup::Constraint::kFixedColumnCount);
  g->SetConstraintCount(2);
  auto* fitter = group_object->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::kPreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::kPreferredSize);
  for (int i = 0; i < 5; ++i) AddChild(Sized(30, 30));
  // Without waiting for the frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(*canvas_object));
  RectTransform* rt = RectTransform::Of(*group_object);
  // Five children in two columns make three rows: 2 * 100 + 10 = 210 wide and 3 * 50 + 2 * 5 = 160
  // high.
  EXPECT_FLOAT_EQ(rt->rect().width, 210);
  EXPECT_FLOAT_EQ(rt->rect().height, 160);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*rt), 160);
}

TEST_F(LayoutTest, NestedGroupsSizeFromTheInsideOut) {
  // A column of two rows; each row reports its width to the column, which fits itself.
  MakeGroupObject({10, 10});
  auto* column = group_object->AddComponent<VerticalLayoutGroup>();
  // Control lets the column give each row the size that row reports; the rows are made 1 x 1, so
  // their checked sizes cannot be their own.
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(true);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);
  auto* fitter = group_object->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::kPreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::kPreferredSize);
  std::vector<SceneObject*> rows;
  for (int r = 0; r < 2; ++r) {
    SceneObject* row = AddChild(Sized(1, 1));
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(4);
    h->SetChildForceExpandWidth(false);  // else the rows would stretch to the column's width
    h->SetChildForceExpandHeight(false);
    h->SetChildControlWidth(true);
    h->SetChildControlHeight(true);
    // Row r gets r + 1 cells, each 20 + 10 * r high: one cell of 50 x 20 in the first row, two of
    // 50 x 30 in the second.
    for (int i = 0; i <= r; ++i) {
      SceneObject* cell = MakeRect("Cell", row, {}, {1, 1});
      auto* e = cell->AddComponent<LayoutElement>();
      e->SetPreferredSize(50, 20 + 10 * r);
    }
    rows.push_back(row);
  }
  Frame();
  RectTransform* rt = RectTransform::Of(*group_object);
  EXPECT_FLOAT_EQ(rt->rect().width, 104);  // the wider row: two cells and a gap
  EXPECT_FLOAT_EQ(rt->rect().height, 50);  // 20 + 30
  // The first row keeps its own 50 although the column is 104 wide, because the column controls
  // widths without expanding them.
  ExpectPlaced(rows[0], {0, 0, 50, 20});
  ExpectPlaced(rows[1], {0, 20, 104, 30});
}

// Counts the passes that reach it; it moves nothing itself.
class PassCounter : public Component, public ILayoutController {
 public:
  // Counting in one of the two axis calls is enough; counting in both would add two for a pass
  // that runs both.
  void SetLayoutHorizontal() override { ++passes; }
  void SetLayoutVertical() override {}
  // Grows over the whole test, so tests compare it with an earlier reading and not with a fixed
  // number.
  int passes = 0;
};

// Frames where nothing changed lay out nothing; each kind of change brings a pass, and with it the
// placement the change asks for. The row is a (100 wide), a label sized by its text, then b.
TEST_F(LayoutTest, IdleFramesSkipTheLayoutAndChangesBringItBack) {
  // kShift expects b to move by an exact amount, kRight just to move right, since the width of a
  // text depends on its font, and kFirst to stand at the group's left edge.
  enum class Want { kShift, kRight, kFirst };
  struct Case {
    const char* name;
    // The fixture is passed in because the table's lambdas capture nothing, yet some need
    // group_object or AddChild.
    std::function<void(LayoutTest&, SceneObject* a, Text* label, SceneObject* b)> change;
    Want want;
    float shift = 0;  // of b, for kShift
  };
  const Case cases[] = {
      {"preferred size",
       [](LayoutTest&, SceneObject* a, Text*, SceneObject*) {
         a->GetComponent<LayoutElement>()->SetPreferredWidth(150);
       },
       Want::kShift, 50},
      {"spacing",
       [](LayoutTest& t, SceneObject*, Text*, SceneObject*) {
         // Two gaps lie in front of b, and each grows from 10 to 30, so b moves by 40.
         t.group_object->GetComponent<HorizontalLayoutGroup>()->SetSpacing(30);
       },
       Want::kShift, 40},
      {"activity", [](LayoutTest&, SceneObject* a, Text*, SceneObject*) { a->SetActive(false); },
       Want::kShift, -110},
      {"element disabled",
       [](LayoutTest&, SceneObject* a, Text*, SceneObject*) {
         // Without its element a still takes part but prefers no width, so it shrinks to 0 while
         // its gap stays: b moves by -100, not by -110 as when a is inactive.
         a->GetComponent<LayoutElement>()->SetEnabled(false);
       },
       Want::kShift, -100},
      {"order", [](LayoutTest&, SceneObject*, Text*, SceneObject* b) { b->SetSiblingIndex(0); },
       Want::kFirst},
      {"new child",
       [](LayoutTest& t, SceneObject*, Text*, SceneObject*) {
         // Put in front of the row, where its 30 and one gap push b by 40; at the end it would not
         // move b.
         t.AddChild(Prefers(30, 40))->SetSiblingIndex(0);
       },
       Want::kShift, 40},
      {"text",
       [](LayoutTest&, SceneObject*, Text* label, SceneObject*) {
         label->SetText("a much longer label");
       },
       Want::kRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    MakeGroupObject({900, 100});
    auto* g = group_object->AddComponent<HorizontalLayoutGroup>();
    g->SetSpacing(10);
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    // The preferred widths count just because the group controls the width; the label, for one, is
    // made 1 wide and takes its width from its text.
    g->SetChildControlWidth(true);
    g->SetChildControlHeight(true);
    SceneObject* a = AddChild(Prefers(100, 40));
    Text* label = AddChild(Sized(1, 1))->AddComponent<Text>();
    label->SetFontSize(30);
    label->SetText("short");
    SceneObject* b = AddChild(Prefers(80, 40));
    auto* counter = group_object->AddComponent<PassCounter>();
    // Lets the layout settle first, so that passes owed to the set-up are not counted against the
    // idle frames.
    Frame(2);
    const Rect before = Placed(b);
    const int settled = counter->passes;
    Frame(3);
    EXPECT_EQ(counter->passes, settled) << "idle frames laid out";
    c.change(*this, a, label, b);
    Frame();
    // More than before, not exactly one more: how many passes a change takes is left open.
    EXPECT_GT(counter->passes, settled);
    const Rect after = Placed(b);
    switch (c.want) {
      case Want::kShift:
        EXPECT_NEAR(after.x, before.x + c.shift, 0.01f);
        break;
      case Want::kRight:
        // The margin of 1 keeps a rounding difference from counting as a move.
        EXPECT_GT(after.x, before.x + 1);
        break;
      case Want::kFirst:
        EXPECT_NEAR(after.x, 0, 0.01f);
        break;
    }
  }
}

// Moving a laid-out group (as a scroll view drags its content) lays nothing out: its children
// move with it, where the last pass put them; a change of size brings the pass back.
TEST_F(LayoutTest, AMoveLaysNothingOutAndTheChildrenGoAlong) {
  MakeGroupObject({900, 100});
  auto* g = group_object->AddComponent<HorizontalLayoutGroup>();
  g->SetChildControlWidth(true);
  g->SetChildForceExpandWidth(false);
  SceneObject* a = AddChild(Prefers(100, 40));
  SceneObject* b = AddChild(Prefers(80, 40));
  auto* counter = group_object->AddComponent<PassCounter>();
  Frame(2);
  const int settled = counter->passes;
  RectTransform* rt = RectTransform::Of(*group_object);
  // World positions show whether the children travel with the group, while Placed shows whether
  // they keep their places inside it.
  const Vector3 a_before = a->transform().position(), b_before = b->transform().position();
  const Vector3 group_before = group_object->transform().position();
  const Rect b_placed = Placed(b);
  const Vector3 local_before = rt->localPosition();
  for (int i = 1; i <= 5; ++i) {
    // Five steps of 40 downwards, ending at -200. A frame after each step gives the layout a
    // chance to run for every one of them.
    rt->SetAnchoredPosition({0, -40.f * i});
    Frame();
  }
  EXPECT_EQ(counter->passes, settled);
  // The distance is read from the group itself, in world units, so the checks on the children need
  // no scale between canvas and world.
  const float moved = group_object->transform().position().y - group_before.y;
  // Makes sure that the group really moved; with no movement the comparisons below would hold
  // without showing anything.
  EXPECT_LT(moved, -1.f);
  EXPECT_NEAR(a->transform().position().y, a_before.y + moved, 0.01f);
  EXPECT_NEAR(b->transform().position().y, b_before.y + moved, 0.01f);
  EXPECT_NEAR(b->transform().position().x, b_before.x, 0.01f);
  EXPECT_NEAR(Placed(b).x, b_placed.x, 0.01f) << "the row keeps its places";
  EXPECT_NEAR(rt->localPosition().y, local_before.y - 200, 0.01f);
  // The row still fits in 600, so the pass has to come from the changed size itself and not from
  // children that need new places.
  rt->SetSizeDelta({600, 100});
  Frame();
  EXPECT_GT(counter->passes, settled) << "a new size is laid out again";
}

}  // namespace
}  // namespace qv
