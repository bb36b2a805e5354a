// The carousel (creation at its default page, clamped paging, buttons, swipes) and the progress
// dots (centred positions, current-dot picture).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/build_scope.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets_fixture.h"
#include "engine/util/log.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/page_mono.h"
#include "ui/widgets/progress_dot_group.h"

namespace qv {
namespace {

// Record takes no destination argument, so it reaches the running test's vector through this
// pointer. The vector is a local of the swipe test, so the pointer has to go back to null before
// that test returns; while it is null, lines are dropped.
std::vector<std::string>* g_log = nullptr;
void Record(LogLevel, const std::string& line) {
  if (g_log) g_log->push_back(line);
}

class PageMonoTest : public test::WidgetFixture {
 public:
  void SetUp() override {
    WidgetFixture::SetUp();
    {
      BuildScope scope;  // Awake sees the wired fields, as in a built screen
      SceneObject* root = MakeImage("Pages", canvas_object, {0, 0}, {10, 10});
      SceneObject* row = MakeRect("View", root, {}, {0, 0});
      SceneObject* dots = MakeRect("Points", root, {0, -300}, {0, 0});
      SceneObject* page = MakeRect("Page", canvas_object, {}, {200, 300});
      // The templates stay inactive, yet the first test expects the pages made from this one to be
      // active, so the carousel itself has to switch its copies on.
      page->SetActive(false);
      SceneObject* point = MakeImage("Point", canvas_object, {}, {20, 20});
      point->SetActive(false);
      left = UiKit::SecondaryButton(canvas_object, "Left", "<");
      right = UiKit::SecondaryButton(canvas_object, "Right", ">");
      RectTransform::Of(*left)->SetAnchoredPosition({-400, -800});  // away from the swipe area
      RectTransform::Of(*right)->SetAnchoredPosition({400, -800});
      pages = root->AddComponent<PageMono>();
      pages->view = RectTransform::Of(*row);
      pages->pointCenter = RectTransform::Of(*dots);
      pages->pageTemplate = RectTransform::Of(*page);
      pages->pointPre = Ref<Image>(point->GetComponent<Image>());
      pages->leftBtn = Ref<Button>(left);
      pages->rightBtn = Ref<Button>(right);
    }
    // The screen's row layout: pages and points centred on their parents.
    for (size_t k = 0; k < pages->items.size(); ++k) {
      // Has to run after the scope closes, when the items exist. Item 6 of 13 is the middle one
      // and lands at 0, item 0 at -1200 and item 12 at 1200. Subtracting 6.f makes the sum a float
      // one; with the unsigned k and an integer 6, the first six would wrap round to huge values.
      pages->items[k]->transform().SetLocalPosition({200.f * (k - 6.f), 0, 0});
      pages->points[k]->transform().SetLocalPosition({20.f * (k - 6.f), 0, 0});
    }
  }
  float ViewX() const { return pages->view->localPosition().x; }
  float PointsX() const { return pages->pointCenter->localPosition().x; }

  PageMono* pages = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
};

TEST_F(PageMonoTest, CreatedWithThirteenPagesCentredOnPageEleven) {
  EXPECT_EQ(pages->items.size(), 13u);
  EXPECT_EQ(pages->points.size(), 13u);
  EXPECT_EQ(pages->index, 11);
  EXPECT_EQ(pages->width, 200);
  // The root was made 10 by 10, so this size can only come from the page template.
  EXPECT_EQ(RectTransform::Of(*pages)->rect().size(), Vector2(200, 300));
  // The integer division 13 / 2 gives 6, the page for which both rows rest at 0. Later pages pull
  // the rows to the left, hence the minus sign.
  EXPECT_FLOAT_EQ(ViewX(), -5 * 200.f);   // m = 11 - 13 / 2 = 5
  EXPECT_FLOAT_EQ(PointsX(), -5 * 20.f);  // by the point template's width
  for (auto& page : pages->items) {
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(page->parent(), pages->view.gameObject());
  }
}

TEST_F(PageMonoTest, PagingIsClampedAndSlidesBothRows) {
  struct Case {
    int from;
    bool next;
    int want;
  };
  // The first two cases sit at the ends, where the index must stay put; the other two take one
  // step each way from the middle.
  const Case cases[] = {{12, true, 12}, {0, false, 0}, {5, true, 6}, {5, false, 4}};
  for (const Case& c : cases) {
    // Writes the index alone and leaves the rows where the case before left them. Even a clamped
    // call therefore has to bring them into place: the first case starts with the view at -1000
    // and must end at -1200, although the index stays 12.
    pages->index = c.from;
    c.next ? pages->NextPage() : pages->PreviousPage();
    EXPECT_EQ(pages->index, c.want);
    // The index changes at once but the rows slide, so their positions are read only after the
    // slide has had time to end.
    Run(0.6f);
    EXPECT_NEAR(ViewX(), -200.f * (c.want - 6), 0.01f) << c.from;
    EXPECT_NEAR(PointsX(), -20.f * (c.want - 6), 0.01f) << c.from;
  }
}

TEST_F(PageMonoTest, ButtonsPageInTheirNaturalDirectionOrSwapped) {
  pages->index = 5;
  right->onClick().Invoke();
  EXPECT_EQ(pages->index, 6);
  left->onClick().Invoke();
  EXPECT_EQ(pages->index, 5);

  // Takes the old listeners off before binding again. With both sets attached one click would run
  // two handlers, and the single step checked below would not come out.
  pages->UnbindButtons();
  pages->natural = false;
  pages->BindButtons();
  right->onClick().Invoke();
  EXPECT_EQ(pages->index, 4);
  left->onClick().Invoke();
  EXPECT_EQ(pages->index, 5);

  // The buttons hang under the canvas, not under the carousel, so they outlive it. A listener left
  // on them would call into a destroyed component.
  SceneObject::DestroyImmediate(pages->gameObject());
  EXPECT_EQ(right->onClick().listenerCount(), 0);
  EXPECT_EQ(left->onClick().listenerCount(), 0);
}

TEST_F(PageMonoTest, SwipesPageOnlyWhenTheyMoveMoreThanOneUnit) {
  std::vector<std::string> log;
  g_log = &log;
  Log::SetEnabled(true);
  Log::SetSink(&Record);
  struct Case {
    float dx;
    int want;
  };
  const Vector2 at = ScreenAt({0, 0});
  // The limit is strict: a move of exactly 1 leaves page 5 in place, while 1.5 turns it. Dragging
  // to the right brings the previous page, 4, and dragging to the left the next one, 6.
  for (const Case& c : {Case{1, 5}, Case{1.5f, 4}, Case{-1, 5}, Case{-1.5f, 6}}) {
    pages->index = 5;
    Input::FeedPointerDown(0, at);
    // Gives the press a frame of its own, so that the carousel handles it before the release
    // arrives.
    Frame();
    Input::FeedPointerUp(0, at + Vector2(c.dx, 0));
    Frame();
    EXPECT_EQ(pages->index, c.want) << "dx " << c.dx;
  }
  // The sink and the pointer are cleared while the log vector still exists; a line logged after
  // the test would otherwise be pushed into a dead vector.
  Log::SetSink(nullptr);
  Log::SetEnabled(false);
  g_log = nullptr;
  int downs = 0, ups = 0;
  for (const auto& line : log) {
    // The comparison adds 1 for a line with the text and 0 for others. All four swipes must log
    // both ends, including the two too short to turn a page.
    downs += line.find("point down position :") != std::string::npos;
    ups += line.find("point up position :") != std::string::npos;
  }
  EXPECT_EQ(downs, 4);
  EXPECT_EQ(ups, 4);
}

class ProgressDotGroupTest : public test::WidgetFixture {};

TEST_F(ProgressDotGroupTest, DotsAreCentredOnTheGroup) {
  struct Case {
    int n;
    std::vector<float> xs;
  };
  // Neighbours stand 48 apart, and dot k sits at (k - (n - 1) / 2) * 48. For n = 4 the first dot
  // is at -1.5 * 48 = -72, so an even count leaves no dot at 0.
  const Case cases[] = {{5, {-96, -48, 0, 48, 96}}, {4, {-72, -24, 24, 72}}, {1, {0}}};
  for (const Case& c : cases) {
    SceneObject* group_object = MakeRect("Dots", canvas_object, {}, {400, 40});
    SceneObject* dot = MakeImage("Dot", canvas_object, {}, {24, 24});
    dot->SetActive(false);
    auto* group = group_object->AddComponent<ProgressDotGroup>();
    group->dotPrefab = Ref<Image>(dot->GetComponent<Image>());
    group->InitDotCount(c.n);
    // Stops the test on a wrong count, since the loop below indexes the dots by the expected
    // positions.
    ASSERT_EQ(group->dots.size(), c.xs.size());
    for (size_t k = 0; k < c.xs.size(); ++k) {
      EXPECT_FLOAT_EQ(group->dots[k]->transform().localPosition().x, c.xs[k]) << c.n;
      EXPECT_EQ(group->dots[k]->gameObject()->parent(), group_object);
      EXPECT_TRUE(group->dots[k]->gameObject()->activeSelf());
    }
  }
}

TEST_F(ProgressDotGroupTest, SetIndexMovesTheCurrentPicture) {
  SceneObject* group_object = MakeRect("Dots", canvas_object, {}, {400, 40});
  SceneObject* dot = MakeImage("Dot", canvas_object, {}, {24, 24});
  dot->SetActive(false);
  auto* group = group_object->AddComponent<ProgressDotGroup>();
  group->dotPrefab = Ref<Image>(dot->GetComponent<Image>());
  // Two separate sprites are needed because the checks compare pointers, not pictures.
  group->currentDot = std::make_shared<Sprite>();
  group->normalDot = std::make_shared<Sprite>();
  group->InitDotCount(5);
  // Marks dot 0 first, so that the move to 2 has an old dot to put back to normal.
  group->SetIndex(0);
  group->SetIndex(2);
  EXPECT_EQ(group->currentIndex, 2);
  EXPECT_EQ(group->dots[0]->sprite(), group->normalDot);
  EXPECT_EQ(group->dots[2]->sprite(), group->currentDot);
  group->SetIndex(9);  // no such dot: the old one still goes back to normal
  EXPECT_EQ(group->dots[2]->sprite(), group->normalDot);
}

}  // namespace
}  // namespace qv
