// The recycling list of varying-size items: what a refresh attaches, the lazy layout of the four
// layouts, the delayed refresh, shrinking data, edge checks on scroll steps and the fallback
// refresh after a long jump.
#include "ui/widgets/dynamic_scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/widgets_fixture.h"

namespace qv {
namespace {

// A view of `view_size` whose content hangs from its top-left corner, scrolled only by code
// (or by drags) with no elastic pull, so positions stay where a test puts them.
class DynamicScrollViewTest : public test::WidgetFixture {
 public:
  void Build(DynamicScrollLayout layout, Vector2 view_size, Vector2 item_size, int count,
             int max_shown = 50) {
    SceneObject* view = MakeImage("List", canvas_object, {0, 0}, view_size);
    SceneObject* content_object = SceneObject::CreateWith<RectTransform>("Content", view);
    content = RectTransform::Of(*content_object);
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    item_template = MakeRect("Item", canvas_object, {}, {10, 10});
    item_template->SetActive(false);

    list = view->AddComponent<DynamicScrollView>();
    list->SetContent(content);
    list->SetMovementType(ScrollMovementType::kUnrestricted);
    list->SetInertia(false);
    list->m_layoutType = layout;
    list->itemTemplate = Ref<SceneObject>(item_template);
    list->poolSize = 20;
    list->maxShownCount = max_shown;
    list->defaultItemSize = item_size;
    items = count;
    list->SetItemCountFunc([this] {
      ++count_calls;
      return items;
    });
    list->SetUpdateFunc([this](int index, RectTransform* v) {
      filled.push_back(index);
      v->gameObject()->SetName("Item " + std::to_string(index));
    });
  }

  // Shown exactly where the index overlaps the view, for every index of the data.
  void ExpectShownMatchesView() {
    for (int i = 0; i < items; ++i) {
      EXPECT_EQ(list->ItemViewAt(i) != nullptr, list->IsIndexInView(i)) << "index " << i;
    }
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < items; ++i) {
      if (list->ItemViewAt(i)) out.push_back(i);
    }
    return out;
  }
  // Item views ever made: the ones attached plus the ones parked under "POOL".
  int ViewsMade() const {
    return content->gameObject()->childCount() + list->poolNode()->childCount();
  }

  DynamicScrollView* list = nullptr;
  RectTransform* content = nullptr;
  SceneObject* item_template = nullptr;
  int items = 0;
  int count_calls = 0;
  std::vector<int> filled;
};

TEST_F(DynamicScrollViewTest, VerticalRefreshAttachesTheItemsInViewAndLaysOutOneMore) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 100);
  list->UpdateData(true);

  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));  // 4 overlaps the bottom edge partly
  EXPECT_EQ(list->criticalItemIndex(), (std::array<int, 4>{0, 4, 0, 5}));
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 600 + 220);  // index 5 was laid out to find it out
  EXPECT_TRUE(list->vertical());
  EXPECT_FALSE(list->horizontal());
  for (int i = 0; i < 5; ++i) {
    RectTransform* v = list->ItemViewAt(i);
    EXPECT_EQ(v->gameObject()->parent(), content->gameObject());
    EXPECT_EQ(v->anchoredPosition(), Vector2(0, -100.f * (i + 1)));  // bottom-left corner
    EXPECT_EQ(v->sizeDelta(), Vector2(1000, 100));
    EXPECT_EQ(v->gameObject()->name(), "Item " + std::to_string(i));
  }
  EXPECT_EQ(list->pooledCount(), 0);
}

TEST_F(DynamicScrollViewTest, WrappingLayoutsStartTheNextRowOrColumnAfterTheCrossingItem) {
  struct Case {
    const char* name;
    DynamicScrollLayout layout;
    Vector2 view;
    std::vector<Rect> want;  // rects of items 0..3
    bool vertical;
  };
  const Case cases[] = {
      {"rows",
       DynamicScrollLayout::HorizontalThenVertical,
       {500, 450},
       {{0, -100, 200, 100}, {200, -100, 200, 100}, {400, -100, 200, 100}, {0, -200, 200, 100}},
       true},
      {"columns",
       DynamicScrollLayout::VerticalThenHorizontal,
       {900, 250},
       {{0, -100, 200, 100}, {0, -200, 200, 100}, {0, -300, 200, 100}, {200, -100, 200, 100}},
       false},
      {"row",
       DynamicScrollLayout::Horizontal,
       {500, 450},
       {{0, -100, 200, 100}, {200, -100, 200, 100}, {400, -100, 200, 100}, {600, -100, 200, 100}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.layout, c.view, {200, 100}, 20);
    list->UpdateData(true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->ItemRect(i), c.want[static_cast<size_t>(i)]);
    EXPECT_EQ(list->vertical(), c.vertical);
    ExpectShownMatchesView();
    SceneObject::DestroyImmediate(list->gameObject());
  }
}

TEST_F(DynamicScrollViewTest, SizeCallbackGivesEachItemItsOwnHeight) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 10);
  list->SetItemSizeFunc([](int i) { return Vector2(1000, i % 2 ? 300.f : 50.f); });
  list->UpdateData(true);
  // 0: 50, 1: 300, 2: 50, 3: 300 (starts at -400, overlaps the 450 view), 4 starts at -700.
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list->ItemRect(3), Rect(0, -700, 1000, 300));
  EXPECT_EQ(list->ItemViewAt(3)->sizeDelta(), Vector2(1000, 300));
}

TEST_F(DynamicScrollViewTest, DelayedRequestsInOneFrameRefreshOnceAFrameLater) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 100);
  list->UpdateData(false);
  list->UpdateData(false);
  list->UpdateData(false);
  EXPECT_TRUE(list->willUpdateData());
  EXPECT_EQ(count_calls, 0);
  EXPECT_TRUE(Shown().empty());
  Frame();
  EXPECT_EQ(count_calls, 1);
  EXPECT_FALSE(list->willUpdateData());
  EXPECT_EQ(Shown().size(), 5u);
  Frame(3);
  EXPECT_EQ(count_calls, 1);
}

TEST_F(DynamicScrollViewTest, StepsAttachAndHideAtTheEdgesInTheirDirection) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 100);
  list->UpdateData(true);
  struct Step {
    float y;
    std::vector<int> shown;
  };
  const Step steps[] = {
      {50, {0, 1, 2, 3, 4}},     // 5 only touches the bottom edge
      {60, {0, 1, 2, 3, 4, 5}},  // now it overlaps
      {250, {2, 3, 4, 5, 6}},    // 0 and 1 left the top
      {0, {0, 1, 2, 3, 4}},      // back: the top comes in, the bottom goes
      {-300, {0, 1}},            // pulled past the start
  };
  for (const Step& s : steps) {
    list->SetContentAnchoredPosition({0, s.y});
    EXPECT_EQ(Shown(), s.shown) << "at y " << s.y;
    ExpectShownMatchesView();
  }
  EXPECT_LE(ViewsMade(), 6);  // views move between the content and the pool, never more
}

TEST_F(DynamicScrollViewTest, JumpPastTheShownRangeFallsBackToAFullRefresh) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 100);
  list->UpdateData(true);
  const int made = ViewsMade();
  // Far beyond the last shown item: the edge checks alone would leave the view empty.
  list->SetContentAnchoredPosition({0, 2000});
  EXPECT_EQ(Shown(), (std::vector<int>{20, 21, 22, 23, 24}));
  ExpectShownMatchesView();
  list->SetContentAnchoredPosition({0, 0});
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ViewsMade(), made);  // reused, none destroyed or added
}

TEST_F(DynamicScrollViewTest, DraggingTheListGoesThroughTheEdgeChecks) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 100);
  list->UpdateData(true);
  Vector2 centre = ScreenOf(list->gameObject());
  Drag(centre, centre + Vector2(0, 200), 10);
  EXPECT_GT(content->anchoredPosition().y, 100.f);
  EXPECT_EQ(list->ItemViewAt(0), nullptr);
  ExpectShownMatchesView();
}

TEST_F(DynamicScrollViewTest, FewerItemsSendTheSurplusViewsBackToThePool) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 10);
  list->UpdateData(true);
  list->SetContentAnchoredPosition({0, 250});
  ASSERT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6}));
  std::vector<SceneObject*> surplus;
  for (int i = 3; i <= 6; ++i) surplus.push_back(list->ItemViewAt(i)->gameObject());

  items = 3;
  list->UpdateData(true);
  EXPECT_EQ(Shown(), (std::vector<int>{2}));
  EXPECT_EQ(list->dataCount(), 3);
  for (SceneObject* v : surplus) EXPECT_EQ(v->parent(), list->poolNode());
  EXPECT_EQ(list->pooledCount(), 4);
  EXPECT_FALSE(list->IsIndexInView(5));  // outside the data now
  EXPECT_EQ(list->ItemViewAt(5), nullptr);

  items = 0;
  list->UpdateData(true);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(content->gameObject()->childCount(), 0);
}

TEST_F(DynamicScrollViewTest, NoShownBudgetAttachesNothing) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 100, /*max_shown=*/0);
  list->UpdateData(true);
  EXPECT_TRUE(Shown().empty());
  list->SetContentAnchoredPosition({0, 300});
  EXPECT_TRUE(Shown().empty());
}

TEST_F(DynamicScrollViewTest, ShownBudgetLimitsTheRefreshOnly) {
  Build(DynamicScrollLayout::Vertical, {1000, 450}, {1000, 100}, 100, /*max_shown=*/2);
  list->UpdateData(true);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
  list->SetContentAnchoredPosition({0, 10});  // the bottom edge check fills all the rest
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace qv
