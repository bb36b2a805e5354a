// Buttons: which gestures click, listener lists (add/remove/remove-all, changes while running,
// dead targets, clones), and the colour tint that follows the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/util/log.h"
#include "widgets_fixture.h"

namespace qv {
namespace {

class Counter : public Component {
 public:
  void Hit() { ++hits; }
  void Other() { ++others; }
  int hits = 0;
  int others = 0;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Counter>(); }
};

class ButtonTest : public test::WidgetFixture {
 public:
  void SetUp() override {
    WidgetFixture::SetUp();
    clicks = 0;
    panel = MakeRect("Panel", canvas_object, {0, 0}, {600, 600});
    button_object = MakeImage("Button", panel, {0, 0}, {300, 120});
    button = button_object->AddComponent<Button>();
    label = MakeImage("Label", button_object, {0, 0}, {100, 40});
    button->onClick().AddListener([this] { ++clicks; });
    Frame();
  }

  SceneObject* panel = nullptr;
  SceneObject* button_object = nullptr;
  SceneObject* label = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

struct ClickCase {
  const char* name;
  std::function<void(ButtonTest&)> setup;
  std::function<void(ButtonTest&)> gesture;
  int clicks;
};

TEST_F(ButtonTest, ClicksOncePerTapOnlyWhenAllowed) {
  auto tap_center = [](ButtonTest& t) { t.Tap(t.ScreenOf(t.button_object)); };
  auto none = [](ButtonTest&) {};
  const std::vector<ClickCase> cases = {
      {"tap", none, tap_center, 1},
      {"two taps", none,
       [&](ButtonTest& t) {
         tap_center(t);
         tap_center(t);
       },
       2},
      {"tap on the label inside", none, [](ButtonTest& t) { t.Tap(t.ScreenOf(t.label)); }, 1},
      {"held over frames", none,
       [](ButtonTest& t) {
         Vector2 p = t.ScreenOf(t.button_object);
         t.Press(p);
         t.Frame(5);
         t.Release(p);
       },
       1},
      {"not interactable", [](ButtonTest& t) { t.button->SetInteractable(false); }, tap_center, 0},
      {"canvas group not interactable",
       [](ButtonTest& t) { t.panel->AddComponent<CanvasGroup>()->SetInteractable(false); },
       tap_center, 0},
      {"disabled canvas group is ignored",
       [](ButtonTest& t) {
         auto* g = t.panel->AddComponent<CanvasGroup>();
         g->SetInteractable(false);
         g->SetEnabled(false);
       },
       tap_center, 1},
      {"inner group ignoring a locked parent",
       [](ButtonTest& t) {
         t.panel->AddComponent<CanvasGroup>()->SetInteractable(false);
         t.button_object->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       tap_center, 1},
      // The groups' answer is kept between frames; each of these changes must reach it.
      {"group locked after a tap",
       [&](ButtonTest& t) {
         auto* g = t.panel->AddComponent<CanvasGroup>();
         tap_center(t);
         t.clicks = 0;
         g->SetInteractable(false);
       },
       tap_center, 0},
      {"locked group switched off after a refused tap",
       [&](ButtonTest& t) {
         auto* g = t.panel->AddComponent<CanvasGroup>();
         g->SetInteractable(false);
         tap_center(t);
         g->SetEnabled(false);
       },
       tap_center, 1},
      {"moved under a locked group",
       [&](ButtonTest& t) {
         tap_center(t);
         t.clicks = 0;
         SceneObject* locked = t.MakeRect("Locked", t.panel->parent(), {0, 0}, {600, 600});
         locked->AddComponent<CanvasGroup>()->SetInteractable(false);
         t.panel->SetParent(locked, false);
       },
       tap_center, 0},
      {"component disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }, tap_center, 0},
      {"released outside", none,
       [](ButtonTest& t) {
         t.Press(t.ScreenOf(t.button_object));
         t.Release(t.ScreenOf(t.button_object, {400, 0}));
       },
       0},
      {"out and back in before release", none,
       [](ButtonTest& t) {
         Vector2 p = t.ScreenOf(t.button_object);
         t.Press(p);
         t.MoveTo(t.ScreenOf(t.button_object, {400, 0}));
         t.MoveTo(p);
         t.Release(p);
       },
       1},
      {"pressed elsewhere, released on it", none,
       [](ButtonTest& t) {
         t.Press(t.ScreenOf(t.button_object, {0, 250}));
         t.Release(t.ScreenOf(t.button_object));
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    c.setup(*this);
    Frame();
    c.gesture(*this);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonTest, DragInsideScrollViewDoesNotClick) {
  auto* scroll = panel->AddComponent<ScrollRect>();
  SceneObject* content = MakeRect("Content", panel, {0, 0}, {600, 1200});
  button_object->SetParent(content, false);
  scroll->SetContent(RectTransform::Of(*content));
  scroll->SetHorizontal(false);
  Frame();
  Vector2 p = ScreenOf(button_object);
  Drag(p, p + Vector2(0, 60), 6);
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(RectTransform::Of(*content)->anchoredPosition().y, 0);
  Tap(ScreenOf(button_object));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressFromCodeFollowsTheSameRules) {
  button->Press();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  button->Press();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  button_object->SetActive(false);
  button->Press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersAreRemovedByIdByMemberOrAllAtOnce) {
  Counter* counter = label->AddComponent<Counter>();
  int lambda_calls = 0;
  auto id = button->onClick().AddListener([&] { ++lambda_calls; });
  button->onClick().AddListener(counter, &Counter::Hit);
  button->onClick().AddListener(counter, &Counter::Other);
  button->Press();
  EXPECT_EQ(lambda_calls, 1);
  EXPECT_EQ(counter->hits, 1);

  EXPECT_TRUE(button->onClick().RemoveListener(id));
  EXPECT_FALSE(button->onClick().RemoveListener(id));
  // A freshly named pair removes the listener; the other member of the same object stays.
  EXPECT_TRUE(button->onClick().RemoveListener(counter, &Counter::Hit));
  button->Press();
  EXPECT_EQ(lambda_calls, 1);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(counter->others, 2);
  EXPECT_EQ(clicks, 2);

  button->onClick().RemoveAllListeners();
  EXPECT_EQ(button->onClick().listenerCount(), 0);
  Tap(ScreenOf(button_object));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(counter->others, 2);
}

TEST_F(ButtonTest, ListenersChangingTheListWhileRunning) {
  std::vector<std::string> order;
  UiEvent<>::ListenerId second = 0;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([&] {
    order.push_back("first");
    button->onClick().RemoveListener(second);
    button->onClick().AddListener([&] { order.push_back("added"); });
  });
  second = button->onClick().AddListener([&] { order.push_back("second"); });
  button->Press();
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  button->Press();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "first", "added"}));
}

std::vector<std::string> g_lines;

TEST_F(ButtonTest, ListenerMayDestroyTheButtonOrThrow) {
  auto& lines = g_lines;
  lines.clear();
  Log::SetEnabled(true);
  Log::SetSink([](LogLevel, const std::string& line) { g_lines.push_back(line); });
  int after = 0;
  button->onClick().AddListener([] { throw std::runtime_error("boom"); });
  button->onClick().AddListener([this] { SceneObject::DestroyImmediate(button_object); });
  button->onClick().AddListener([&] { ++after; });
  Tap(ScreenOf(button_object));
  Log::SetSink(nullptr);
  Log::SetEnabled(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(after, 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("boom"), std::string::npos);
}

TEST_F(ButtonTest, ListenerOfDestroyedComponentIsSkipped) {
  Counter* counter = label->AddComponent<Counter>();
  button->onClick().AddListener(counter, &Counter::Hit);
  SceneObject::DestroyImmediate(counter);
  button->Press();  // would touch freed memory if called (the sanitizer build catches it)
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, CloneCallsTheCopiesOfBoundObjects) {
  Counter* counter = label->AddComponent<Counter>();
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener(counter, &Counter::Hit);
  button->onClick().AddListener([this] { ++clicks; });  // captured context: not copied
  SceneObject* copy = SceneObject::Instantiate(*button_object, panel);
  copy->GetComponent<Button>()->Press();
  Counter* copied_counter = copy->FindChild("Label")->GetComponent<Counter>();
  EXPECT_EQ(copied_counter->hits, 1);
  EXPECT_EQ(counter->hits, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), copy->GetComponent<Image>());
}

// ---- colour tint ----

class ButtonTintTest : public ButtonTest {
 public:
  void SetUp() override {
    ButtonTest::SetUp();
    ColorBlock colors;
    colors.normalColor = Color(1, 1, 1, 1);
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(0.4f, 0.4f, 0.4f, 0.5f);
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    image = button_object->GetComponent<Image>();
  }
  Color tint() const { return image->tint(); }
  Image* image = nullptr;
};

void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST_F(ButtonTintTest, TintFollowsState) {
  struct Case {
    const char* name;
    std::function<void(ButtonTintTest&)> act;
    SelectionState state;
    Color tint;
  };
  const Color normal(1, 1, 1, 1), high(0.9f, 0.9f, 0.9f, 1), pressed(0.5f, 0.5f, 0.5f, 1),
      disabled(0.4f, 0.4f, 0.4f, 0.5f);
  const std::vector<Case> cases = {
      {"untouched", [](ButtonTintTest&) {}, SelectionState::kNormal, normal},
      {"held down", [](ButtonTintTest& t) { t.Press(t.ScreenOf(t.button_object)); },
       SelectionState::kPressed, pressed},
      {"held and dragged off",
       [](ButtonTintTest& t) {
         t.Press(t.ScreenOf(t.button_object));
         t.MoveTo(t.ScreenOf(t.button_object, {0, 200}));
       },
       SelectionState::kNormal, normal},
      {"held, off and back on",
       [](ButtonTintTest& t) {
         t.Press(t.ScreenOf(t.button_object));
         t.MoveTo(t.ScreenOf(t.button_object, {0, 200}));
         t.MoveTo(t.ScreenOf(t.button_object));
       },
       SelectionState::kPressed, pressed},
      {"a press from elsewhere passing over",
       [](ButtonTintTest& t) {
         t.Press(t.ScreenOf(t.button_object, {0, 200}));
         t.MoveTo(t.ScreenOf(t.button_object));
       },
       SelectionState::kHighlighted, high},
      {"released (touch leaves no hover)",
       [](ButtonTintTest& t) { t.Tap(t.ScreenOf(t.button_object)); }, SelectionState::kNormal,
       normal},
      {"not interactable", [](ButtonTintTest& t) { t.button->SetInteractable(false); },
       SelectionState::kDisabled, disabled},
      {"canvas group locked later",
       [](ButtonTintTest& t) { t.panel->AddComponent<CanvasGroup>()->SetInteractable(false); },
       SelectionState::kDisabled, disabled},
      {"no transition",
       [](ButtonTintTest& t) {
         t.button->SetTransition(SelectableTransition::kNone);
         t.button->SetInteractable(false);
       },
       SelectionState::kDisabled, normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    c.act(*this);
    Run(0.2f);  // past the fade
    EXPECT_EQ(button->currentSelectionState(), c.state);
    ExpectColor(tint(), c.tint);
    // The colour game code set is never touched.
    ExpectColor(image->color(), Color::white());
  }
}

TEST_F(ButtonTintTest, FadesOverRealTimeEvenWhenPaused) {
  Time::SetTimeScale(0);
  Press(ScreenOf(button_object));  // one frame of the 0.1 s fade
  Frame(2);
  Color mid = tint();
  EXPECT_LT(mid.r, 1.f);
  EXPECT_GT(mid.r, 0.5f);
  Run(0.1f);
  ExpectColor(tint(), Color(0.5f, 0.5f, 0.5f, 1));
  Time::SetTimeScale(1);
}

TEST_F(ButtonTintTest, ColorMultiplierBrightensAndClamps) {
  ColorBlock colors = button->colors();
  colors.pressedColor = Color(0.4f, 0.3f, 0.8f, 1);
  colors.colorMultiplier = 2;
  colors.fadeDuration = 0;
  button->SetColors(colors);
  Press(ScreenOf(button_object));
  ExpectColor(tint(), Color(0.8f, 0.6f, 1, 1));
}

}  // namespace
}  // namespace qv
