// Scroll views: dragging the content, the three movement types at the edges, elastic return,
// inertia, the wheel, normalized positions, and the virtual content setter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "widgets_fixture.h"

namespace qv {
namespace {

// Counts the moves a recycling list would see.
class CountingScrollRect : public ScrollRect {
 public:
  int moves = 0;

 protected:
  void SetContentAnchoredPosition(Vector2 position) override {
    ++moves;
    ScrollRect::SetContentAnchoredPosition(position);
  }
};

// A 400x400 view over a 400x1200 content whose top starts at the view's top (y = 0); the content
// can go up to y = 800.
class ScrollRectTest : public test::WidgetFixture {
 public:
  void SetUp() override {
    WidgetFixture::SetUp();
    view = MakeImage("Scroll View", canvas_object, {0, 0}, {400, 400});
    scroll = view->AddComponent<CountingScrollRect>();
    content_object = MakeRect("Content", view, {}, {400, 1200});
    content = RectTransform::Of(*content_object);
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->onValueChanged().AddListener([this](Vector2 p) { changes.push_back(p); });
    Frame();
  }
  float y() const { return content->anchoredPosition().y; }
  Vector2 Center() const { return ScreenOf(view); }

  SceneObject* view = nullptr;
  CountingScrollRect* scroll = nullptr;
  SceneObject* content_object = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vector2> changes;
};

TEST_F(ScrollRectTest, DragMovesContentFromWhereTheDragBegan) {
  scroll->SetInertia(false);
  // The first move (30 px) passes the threshold and begins the drag there; the content follows
  // the pointer from that point on, so it does not jump by the threshold.
  Drag(Center(), Center() + Vector2(80, 300), 10);
  EXPECT_NEAR(y(), 270, 0.01f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);  // horizontal scrolling is off
  Frame(30);
  EXPECT_NEAR(y(), 270, 0.01f);  // no inertia: it stays
}

TEST_F(ScrollRectTest, MovementTypesPastTheTopEdge) {
  struct Case {
    const char* name;
    ScrollMovementType type;
    float while_held;  // position while the drag holds the content 270 past the edge
    float settled;     // a second after release
  };
  // Elastic: 270 past a 400 view gives (1 - 1 / (270 * 0.55 / 400 + 1)) * 400 of resistance.
  const float rubber = (1 - 1 / (270 * 0.55f / 400 + 1)) * 400;
  const std::vector<Case> cases = {
      {"unrestricted", ScrollMovementType::kUnrestricted, -270, -270},
      {"elastic", ScrollMovementType::kElastic, -rubber, 0},
      {"clamped", ScrollMovementType::kClamped, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    scroll->SetMovementType(c.type);
    scroll->SetInertia(false);
    Press(Center());
    for (int i = 1; i <= 10; ++i) {
      MoveTo(Center() - Vector2(0, 30.f * i));
      if (c.type == ScrollMovementType::kClamped) {
        EXPECT_EQ(y(), 0);
      }
    }
    EXPECT_NEAR(y(), c.while_held, 0.05f);
    Release(Center() - Vector2(0, 300));
    float last = y();
    for (int i = 0; i < 60; ++i) {
      Frame();
      if (c.type == ScrollMovementType::kElastic) {
        EXPECT_GE(y(), last);  // straight back, no overshoot past the edge
        EXPECT_LE(y(), 0.f);
        last = y();
      }
      if (c.type == ScrollMovementType::kClamped) {
        EXPECT_EQ(y(), 0);
      }
    }
    EXPECT_NEAR(y(), c.settled, 0.5f);
  }
}

TEST_F(ScrollRectTest, ClampedNeverLeavesEvenWhenFlung) {
  scroll->SetMovementType(ScrollMovementType::kClamped);
  Drag(Center(), Center() + Vector2(0, 1500), 5);  // a hard fling upwards
  for (int i = 0; i < 120; ++i) {
    Frame();
    EXPECT_GE(y(), 0);
    EXPECT_LE(y(), 800);
  }
  EXPECT_FLOAT_EQ(y(), 800);
}

TEST_F(ScrollRectTest, InertiaKeepsTheFlingAndDecays) {
  scroll->SetMovementType(ScrollMovementType::kUnrestricted);
  Drag(Center(), Center() + Vector2(0, 200), 5);
  float released_at = y();
  float v0 = scroll->velocity().y;
  EXPECT_GT(v0, 100);
  Frame();
  EXPECT_GT(y(), released_at);  // keeps going the way it was flung

  // From a known speed: 0.135 of it is left after one second, then it stops for good.
  scroll->SetVelocity({0, 1000});
  float start = y();
  Run(1);
  EXPECT_NEAR(scroll->velocity().y, 135, 1);
  // Distance: the integral of 1000 * 0.135^t over a second, about 432.
  EXPECT_NEAR(y() - start, 1000 * (1 - 0.135f) / std::log(1 / 0.135f), 8);
  Run(4);
  EXPECT_EQ(scroll->velocity().y, 0);
  float stopped = y();
  Frame(10);
  EXPECT_EQ(y(), stopped);

  scroll->SetVelocity({0, 1000});
  scroll->StopMovement();
  Frame();
  EXPECT_EQ(y(), stopped);

  scroll->SetInertia(false);
  Drag(Center(), Center() + Vector2(0, 200), 5);
  float held = y();
  Frame(10);
  EXPECT_EQ(y(), held);
}

TEST_F(ScrollRectTest, NewPressStopsTheFling) {
  scroll->SetVelocity({0, 1000});
  content->SetAnchoredPosition({0, 300});
  Press(Center());
  float pressed_at = y();
  Frame(5);
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_EQ(y(), pressed_at);
  Release(Center());
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrip) {
  struct Case {
    float normalized;
    float y;
  };
  const std::vector<Case> cases = {{1, 0}, {0, 800}, {0.25f, 600}, {0.5f, 400}, {0.9f, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.normalized);
    scroll->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(y(), c.y, 0.02f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-4f);
    EXPECT_NEAR(scroll->normalizedPosition().y, c.normalized, 1e-4f);
  }
  // Both axes at once on a content wider than the view.
  scroll->SetHorizontal(true);
  content->SetSizeDelta({1000, 1200});
  scroll->SetNormalizedPosition({0.75f, 0.5f});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-4f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_NEAR(content->anchoredPosition().x, -150, 0.02f);
}

TEST_F(ScrollRectTest, ScrollTweenDrivesTheNormalizedPosition) {
  DOVerticalNormalizedPos(*scroll, 0.f, 0.5f);
  Run(0.6f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(y(), 800, 0.05f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewRestsByItsPivot) {
  content->SetSizeDelta({400, 100});
  Frame(60);
  EXPECT_NEAR(y(), 0, 0.5f);  // pivot at the top: stays at the top
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  content->SetAnchoredPosition({0, -50});
  Frame(60);
  EXPECT_NEAR(y(), 0, 0.5f);  // pulled back to where its pivot belongs
}

TEST_F(ScrollRectTest, WheelScrollsAndClamps) {
  scroll->SetScrollSensitivity(50);
  scroll->SetInertia(false);
  content->SetAnchoredPosition({0, 400});
  Frame();
  Input::FeedScroll(Center(), {0, 1});  // wheel up shows what is above
  Frame();
  EXPECT_FLOAT_EQ(y(), 350);
  Input::FeedScroll(Center(), {0, -2});
  Frame();
  EXPECT_FLOAT_EQ(y(), 450);
  scroll->SetMovementType(ScrollMovementType::kClamped);
  Input::FeedScroll(Center(), {0, -20});
  Frame();
  EXPECT_FLOAT_EQ(y(), 800);
}

TEST_F(ScrollRectTest, EveryMoveGoesThroughTheVirtualSetterAndIsReported) {
  struct Case {
    const char* name;
    std::function<void(ScrollRectTest&)> act;
  };
  const std::vector<Case> cases = {
      {"drag",
       [](ScrollRectTest& t) { t.Drag(t.Center(), t.Center() + Vector2(0, 100), 5, false); }},
      {"inertia",
       [](ScrollRectTest& t) {
         t.scroll->SetVelocity({0, 500});
         t.Frame(3);
       }},
      {"elastic return",
       [](ScrollRectTest& t) {
         t.content->SetAnchoredPosition({0, -100});
         t.Frame(3);
       }},
      {"normalized position",
       [](ScrollRectTest& t) {
         t.scroll->SetVerticalNormalizedPosition(0.5f);
         t.Frame();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    changes.clear();
    scroll->moves = 0;
    c.act(*this);
    EXPECT_GT(scroll->moves, 0);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, scroll->verticalNormalizedPosition(), 1e-4f);
  }
  // A view at rest reports nothing.
  Frame(60);
  changes.clear();
  Frame(5);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace qv
