// Pointer events: enter/exit, down/up/click, drag threshold, drags versus clicks, switching the
// system off, multi-touch, and handlers that misbehave.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "ui_fixture.h"

namespace qv {
namespace {

// Feeds raw pointer input to an EventSystem and compares the exact order of the events that reach
// the scene. Input given through Down, Move and Up waits until Step runs a frame, so a test can
// put several actions into one frame or spread them out. The handlers append "<object>:<event>" to
// this shared log, and Take returns it and empties it, so each comparison covers only what came
// since the last Take. The log outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_log;

// Logs every pointer event it gets as "<object>:<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }

 protected:
  void Log(const char* what) { g_log.push_back(name() + ":" + what); }
};

// Takes drags and scrolls but no presses, so a press on a child can go to the child while the drag
// goes to this object, as with a button inside a scroll view.
class Dragger : public Component,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IScrollHandler {
 public:
  void OnInitializePotentialDrag(PointerEventData&) override { Log("init-drag"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin-drag"); }
  void OnDrag(PointerEventData& d) override {
    Log("drag");
    // Holds only the latest delta; each drag event overwrites it.
    last_delta = d.delta;
  }
  void OnEndDrag(PointerEventData&) override { Log("end-drag"); }
  void OnScroll(PointerEventData&) override { Log("scroll"); }
  Vector2 last_delta;

 private:
  void Log(const char* what) { g_log.push_back(name() + ":" + what); }
};

// Presses and drags on one object (a slider handle).
class PressAndDrag : public Recorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // There is no handler for the potential drag here, so unlike Dragger this class logs nothing at
  // the press for it.
  void OnBeginDrag(PointerEventData&) override { Log("begin-drag"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("end-drag"); }
};

using Events = std::vector<std::string>;

class EventSystemTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    g_log.clear();
    SceneObject* es_object = SceneObject::Create("EventSystem");
    events = es_object->AddComponent<EventSystem>();
    // Fixed here so that the drag tests do not depend on the system's default; tests that want
    // moves without drags raise it to 1000.
    events->SetPixelDragThreshold(10);
  }

  SceneObject* Target(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
    SceneObject* o = MakeImage(name, parent, pos, size);
    o->AddComponent<Recorder>();
    return o;
  }

  // Positions are canvas units from the centre. On the fixture's screen one unit is one pixel, so
  // distances in the tests compare directly with the drag threshold.
  static void Down(Vector2 p, int id = 0) { Input::FeedPointerDown(id, ScreenAt(p)); }
  static void Move(Vector2 p, int id = 0) { Input::FeedPointerMove(id, ScreenAt(p)); }
  static void Up(Vector2 p, int id = 0) { Input::FeedPointerUp(id, ScreenAt(p)); }
  static Events Take() { return std::exchange(g_log, {}); }

  EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitInOrder) {
  Target("button", canvas_object, {0, 0}, {200, 100});
  Down({10, 10});
  // Moves 2 pixels, below the threshold of 10, so it still counts as a tap.
  Up({12, 10});
  Step();
  EXPECT_EQ(Take(),
            (Events{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
  // Spread over frames, the same.
  Down({0, 0});
  Step();
  EXPECT_EQ(Take(), (Events{"button:enter", "button:down"}));
  // A held pointer that does not move repeats no events.
  Step();
  EXPECT_TRUE(Take().empty());
  Up({0, 0});
  Step();
  EXPECT_EQ(Take(), (Events{"button:up", "button:click", "button:exit"}));
}

// Hovering is followed separately from the press: a stays the pressed object while the pointer
// enters and leaves others. The exit of the old object comes before the enter of the new one.
TEST_F(EventSystemTest, EnterAndExitFireWhileThePressIsHeld) {
  Target("a", canvas_object, {-150, 0}, {100, 100});
  Target("b", canvas_object, {150, 0}, {100, 100});
  events->SetPixelDragThreshold(1000);  // no drag involved
  Down({-150, 0});
  Step();
  Take();
  Move({0, 0});  // between the two
  Step();
  EXPECT_EQ(Take(), (Events{"a:exit"}));
  Move({150, 0});
  Step();
  EXPECT_EQ(Take(), (Events{"b:enter"}));
  Move({-150, 0});  // back onto the pressed one
  Step();
  EXPECT_EQ(Take(), (Events{"b:exit", "a:enter"}));
  Move({150, 0});
  Up({150, 0});
  Step();
  // Up goes to the pressed object; no click, since the release is over another one.
  EXPECT_EQ(Take(), (Events{"a:exit", "b:enter", "a:up", "b:exit"}));
}

TEST_F(EventSystemTest, EnterExitWalkTheHoveredChain) {
  SceneObject* panel = Target("panel", canvas_object, {0, 0}, {400, 400});
  Target("left", panel, {-100, 0}, {100, 100});
  Target("right", panel, {100, 0}, {100, 100});
  events->SetPixelDragThreshold(1000);
  Down({-100, 0});
  Step();
  // Enter runs from the innermost object outwards, but down stops at the first object with a
  // handler, so the panel gets an enter and no down.
  EXPECT_EQ(Take(), (Events{"left:enter", "panel:enter", "left:down"}));
  Move({100, 0});
  Step();
  EXPECT_EQ(Take(), (Events{"left:exit", "right:enter"}));  // the panel stays entered
  Up({100, 0});
  Step();
  // The up goes to left, which was pressed, although the pointer is over right. The lift then ends
  // the hover, from the inside out.
  EXPECT_EQ(Take(), (Events{"left:up", "right:exit", "panel:exit"}));
}

TEST_F(EventSystemTest, ClickGoesToTheHandlerUpTheChainWhenReleasedOverIt) {
  // The button has no image of its own, so the pointer can hit only its icon or its label. The
  // press lands on the icon and the release on the label, but both lead up to the same handler, so
  // it counts as a click. The button is entered once, since it is above both.
  SceneObject* button = MakeRect("button", canvas_object, {0, 0}, {300, 100});
  button->AddComponent<Recorder>();
  MakeImage("icon", button, {-100, 0}, {80, 80});
  MakeImage("label", button, {60, 0}, {150, 80});
  events->SetPixelDragThreshold(1000);
  Down({-100, 0});
  Move({60, 0});
  Up({60, 0});
  Step();
  EXPECT_EQ(Take(),
            (Events{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThreshold) {
  struct Case {
    int threshold;
    float move;  // distance from the press point
    bool drags;
  };
  // Reaching the threshold exactly is enough to start a drag: 10 against 10 drags and 9.9 does
  // not.
  const Case cases[] = {
      {10, 5, false},  {10, 9.9f, false}, {10, 10, true}, {10, 25, true},
      {0, 0.5f, true}, {23, 22, false},   {23, 23, true},
  };
  SceneObject* area = MakeImage("area", canvas_object, {0, 0}, {600, 600});
  area->AddComponent<Dragger>();
  area->AddComponent<Recorder>();
  for (const auto& c : cases) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold) + " move " + std::to_string(c.move));
    events->SetPixelDragThreshold(c.threshold);
    Down({0, 0});
    Step();
    Take();
    // Diagonal move: the distance, not each axis, counts.
    Move({c.move * 0.6f, c.move * 0.8f});
    Step();
    Events got = Take();
    if (c.drags) {
      EXPECT_EQ(got, (Events{"area:begin-drag", "area:drag"}));
    } else {
      EXPECT_TRUE(got.empty());
    }
    Up({c.move * 0.6f, c.move * 0.8f});
    Step();
    got = Take();
    if (c.drags) {
      // The object pressed is also the one dragged, so it keeps its press until the release and
      // gets the up before the end of the drag.
      EXPECT_EQ(got, (Events{"area:up", "area:end-drag", "area:exit"}));  // no click
    } else {
      EXPECT_EQ(got, (Events{"area:up", "area:click", "area:exit"}));
    }
  }
}

TEST_F(EventSystemTest, NoClickAfterADragEvenBackOnTheSameObject) {
  SceneObject* handle = MakeImage("handle", canvas_object, {0, 0}, {100, 100});
  handle->AddComponent<PressAndDrag>();
  Down({0, 0});
  // A move of 30 passes the threshold. Both moves fall in one frame, yet each gives its own drag
  // event, and coming back to the start does not bring the click back.
  Move({30, 0});
  Move({0, 0});
  Up({0, 0});
  Step();
  EXPECT_EQ(Take(), (Events{"handle:enter", "handle:down", "handle:begin-drag", "handle:drag",
                            "handle:drag", "handle:up", "handle:end-drag", "handle:exit"}));
}

TEST_F(EventSystemTest, ADragOnTheScrollViewReleasesTheButtonInside) {
  SceneObject* scroll = MakeImage("scroll", canvas_object, {0, 0}, {600, 600});
  Dragger* dragger = scroll->AddComponent<Dragger>();
  Target("button", scroll, {0, 0}, {200, 100});
  Down({0, 0});
  Step();
  // The press goes to the button, while the potential drag goes up to the scroll view, the nearest
  // object that handles it.
  EXPECT_EQ(Take(), (Events{"button:enter", "button:down", "scroll:init-drag"}));
  Move({0, 80});  // off the button
  Step();
  // The drag belongs to another object than the press, so the button is released as the drag
  // begins, before the first drag event, and without a click.
  EXPECT_EQ(Take(), (Events{"button:exit", "scroll:begin-drag", "button:up", "scroll:drag"}));
  // The first drag event reports the whole move since the press, including the part that was
  // needed to pass the threshold.
  EXPECT_EQ(dragger->last_delta.y, 80);
  Move({0, 0});
  Up({0, 0});
  Step();
  // Back over the button there is an enter but no second up or click, because its press ended when
  // the drag began.
  EXPECT_EQ(Take(), (Events{"button:enter", "scroll:drag", "scroll:end-drag", "button:exit"}));
}

TEST_F(EventSystemTest, DisablingTheSystemCancelsPressesAndStopsEvents) {
  Target("button", canvas_object, {0, 0}, {200, 100});
  Down({0, 0});
  Step();
  Take();
  events->SetEnabled(false);
  // The log is read without a step, so the up and the exit are sent during SetEnabled itself.
  // There is no click, since the press was cancelled.
  EXPECT_EQ(Take(), (Events{"button:up", "button:exit"}));
  Up({0, 0});
  Down({0, 0});
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(Input::GetPointerDown());  // polled input keeps working
  // The pointer is lifted while the system is still off, so that it is not held when the system
  // comes back on.
  Up({0, 0});
  Step();
  events->SetEnabled(true);
  Down({0, 0});
  Up({0, 0});
  Step();
  // A full tap again: enter, down, up, click and exit, with nothing left over from the time the
  // system was off.
  EXPECT_EQ(Take().size(), 5u);
}

TEST_F(EventSystemTest, AHandlerSwitchingInputOffStopsTheRestOfTheFrame) {
  class Blocker : public Component, public IPointerDownHandler {
   public:
    void OnPointerDown(PointerEventData&) override {
      g_log.push_back("blocker:down");
      // Switches the system off from inside its own dispatch. The up and the second down are
      // already waiting in the same frame, and neither may be delivered.
      EventSystem::current()->SetEnabled(false);
    }
  };
  SceneObject* b = MakeImage("blocker", canvas_object, {0, 0}, {100, 100});
  b->AddComponent<Blocker>();
  Target("other", canvas_object, {300, 0}, {100, 100});
  Down({0, 0});
  Up({0, 0});
  Down({300, 0});
  Step();
  EXPECT_EQ(Take(), (Events{"blocker:down"}));
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstPointerCounts) {
  Target("a", canvas_object, {-200, 0}, {100, 100});
  Target("b", canvas_object, {200, 0}, {100, 100});
  Input::SetMultiTouchEnabled(false);
  // Pointer 1 goes down and up entirely while pointer 0 is held, so b must stay silent and a must
  // still get its click.
  Down({-200, 0}, 0);
  Down({200, 0}, 1);
  Up({200, 0}, 1);
  Up({-200, 0}, 0);
  Step();
  EXPECT_EQ(Take(), (Events{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
  Input::SetMultiTouchEnabled(true);
  // With multi-touch on each pointer has its own press and hover. Pointer 0 is never lifted in
  // this part, so a gets no up, while b completes a full tap.
  Down({-200, 0}, 0);
  Down({200, 0}, 1);
  Up({200, 0}, 1);
  Step();
  EXPECT_EQ(Take(),
            (Events{"a:enter", "a:down", "b:enter", "b:down", "b:up", "b:click", "b:exit"}));
}

TEST_F(EventSystemTest, PassThroughGroupsAndNonTargetsReachWhatIsBehind) {
  Target("back", canvas_object, {0, 0}, {400, 400});
  SceneObject* front = Target("front", canvas_object, {0, 0}, {100, 100});
  // The front image covers the press point and comes later in the hierarchy, so it would take the
  // press if its group blocked raycasts.
  front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Down({0, 0});
  Up({0, 0});
  Step();
  EXPECT_EQ(Take(), (Events{"back:enter", "back:down", "back:up", "back:click", "back:exit"}));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  // The back image reaches 200 units from the centre, so this point is over nothing.
  Down({300, 300});
  Step();
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, HandlersThatDestroyOrThrowDoNotBreakDispatch) {
  class Destroyer : public Component, public IPointerDownHandler {
   public:
    void OnPointerDown(PointerEventData&) override {
      g_log.push_back("destroyer:down");
      // The object goes away in the middle of its own down event. Its Recorder, added after the
      // Destroyer, logs no down, and the later up finds nothing to send to.
      SceneObject::DestroyImmediate(gameObject());
    }
  };
  class Thrower : public Component, public IPointerDownHandler {
   public:
    // The exception must not leave the dispatch: the Recorder on the same object still logs its
    // down, and the rest of the tap follows.
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  // Swallows log messages while the handler throws. The sink is taken off again before the check,
  // so a failed expectation cannot leave it in place.
  Log::SetSink([](LogLevel, const std::string&) {});
  SceneObject* d = MakeImage("d", canvas_object, {-200, 0}, {100, 100});
  d->AddComponent<Destroyer>();
  d->AddComponent<Recorder>();
  SceneObject* t = MakeImage("t", canvas_object, {200, 0}, {100, 100});
  t->AddComponent<Thrower>();
  t->AddComponent<Recorder>();
  Down({-200, 0});
  Up({-200, 0});
  Down({200, 0});
  Up({200, 0});
  Step();
  Log::SetSink(nullptr);
  EXPECT_EQ(Take(), (Events{"d:enter", "destroyer:down", "t:enter", "t:down", "t:up", "t:click",
                            "t:exit"}));
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
  SceneObject* list = MakeImage("list", canvas_object, {0, 0}, {400, 400});
  list->AddComponent<Dragger>();
  MakeImage("row", list, {0, 0}, {300, 50});
  // The point is over the row, which has no scroll handler, so the event goes up to the list. No
  // press is needed for it.
  Input::FeedScroll(ScreenAt({0, 0}), {0, -1});
  Step();
  EXPECT_EQ(Take(), (Events{"list:scroll"}));
}

TEST_F(EventSystemTest, ExecuteHierarchyPassesEventsUpward) {
  SceneObject* outer = MakeImage("outer", canvas_object, {0, 0}, {400, 400});
  outer->AddComponent<Dragger>();
  SceneObject* inner = MakeImage("inner", outer, {0, 0}, {100, 100});
  PointerEventData data;
  // Calls the handler directly, with no input and no frame. The result is the object that handled
  // the event, not the one where the search started.
  EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(inner, data, &IDragHandler::OnDrag), outer);
  EXPECT_EQ(Take(), (Events{"outer:drag"}));
  outer->GetComponent<Dragger>()->SetEnabled(false);
  // A disabled handler does not count, so the search goes past outer and finds nobody.
  EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(inner), nullptr);
}

}  // namespace
}  // namespace qv
