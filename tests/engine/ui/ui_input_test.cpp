// Polled input: per-frame pointer and key states, touches, tilt, multi-touch, screen conversions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"

namespace qv {
namespace {

// Feeds pointer, key and tilt input into the static Input interface and polls it as game code
// would. Pointer and key events are queued and take effect when the engine runs its next frame, so
// a test feeds, calls Step (0.02 s) and then reads. Down and up results last for a single frame,
// while held states and the pointer position carry over. The input state is global, which is why
// the fixture resets the engine before and after a test.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  static void Step() { Engine::Get().Step(0.02f); }
};

// The rows run in order against one continuing state, so a row's expectation depends on those
// before it: "hold" reports a held pointer because "press" has not been released yet. Inserting or
// reordering rows changes what later ones should see.
TEST_F(InputTest, PointerStatesFollowTheFramesOfTheirEvents) {
  struct Frame {
    const char* name;
    std::function<void()> feed;
    bool down, up, held;
    // A finished touch is still counted in the frame of its release, so "release" expects 1 and
    // the following frame 0.
    int touches;
    Vector2 position;
  };
  const Frame frames[] = {
      {"nothing yet", [] {}, false, false, false, 0, {0, 0}},
      {"press",
       [] {
         Input::FeedPointerDown(0, {10, 20});
       },
       true,
       false,
       true,
       1,
       {10, 20}},
      {"hold", [] {}, false, false, true, 1, {10, 20}},
      {"move",
       [] {
         Input::FeedPointerMove(0, {30, 40});
       },
       false,
       false,
       true,
       1,
       {30, 40}},
      {"release",
       [] {
         Input::FeedPointerUp(0, {35, 45});
       },
       false,
       true,
       false,
       1,
       {35, 45}},
      {"after release", [] {}, false, false, false, 0, {35, 45}},
      {"tap inside one frame",
       [] {
         // Both events land in one frame, so both edges are reported although the pointer is not
         // held when the frame is read. A quick tap is therefore not lost.
         Input::FeedPointerDown(0, {1, 2});
         Input::FeedPointerUp(0, {1, 2});
       },
       true,
       true,
       false,
       1,
       {1, 2}},
      {"hover moves the position only",
       [] {
         Input::FeedPointerMove(0, {7, 8});
       },
       false,
       false,
       false,
       0,
       {7, 8}},
      {"up without down does nothing",
       [] {
         // Finger 3 was not pressed, so its release is dropped along with its position, and the
         // pointer stays at (7, 8) from the hover row.
         Input::FeedPointerUp(3, {9, 9});
       },
       false,
       false,
       false,
       0,
       {7, 8}},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    f.feed();
    // Nothing applies before the frame runs.
    Step();
    EXPECT_EQ(Input::GetPointerDown(), f.down);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::GetPointerUp(), f.up);
    EXPECT_EQ(Input::GetPointer(), f.held);
    EXPECT_EQ(Input::touchCount(), f.touches);
    EXPECT_EQ(Input::pointerPosition(), f.position);
  }
}

TEST_F(InputTest, EventsWaitForTheNextFrame) {
  Input::FeedPointerDown(0, {5, 5});
  EXPECT_FALSE(Input::GetPointer());
  Step();
  EXPECT_TRUE(Input::GetPointer());
}

TEST_F(InputTest, TouchesKeepOrderPhaseAndDelta) {
  // Finger 4 goes down before finger 2, which shows that touch indices follow the order of
  // pressing and not the finger ids.
  Input::FeedPointerDown(4, {100, 100});
  Input::FeedPointerDown(2, {500, 500});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  // The delta is taken from the finger's last position: (520 - 500, 490 - 500) = (20, -10). Finger
  // 4 gets no event in this frame and so turns stationary.
  Input::FeedPointerMove(2, {520, 490});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kStationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kMoved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(20, -10));
  // Ended and cancelled touches stay in the list for the frame in which they finish, so the count
  // is still 2 here and falls to 0 one Step later.
  Input::FeedPointerUp(4, {100, 100});
  Input::FeedPointerCancel(2);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kCanceled);
  EXPECT_TRUE(Input::GetPointerUp());
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, MultiTouchOffIgnoresEveryOtherPointerUntilReleased) {
  Input::SetMultiTouchEnabled(false);
  Input::FeedPointerDown(0, {1, 1});
  // Pressed while finger 0 is down, this finger is ignored until its own release, not merely until
  // finger 0 lifts.
  Input::FeedPointerDown(1, {2, 2});
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::pointerPosition(), Vector2(1, 1));
  Input::FeedPointerUp(0, {1, 1});
  Input::FeedPointerMove(1, {3, 3});  // still the ignored finger
  Step();
  EXPECT_EQ(Input::pointerPosition(), Vector2(1, 1));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  // Order matters within the frame: the release ends the ignored state first, so the press after
  // it is accepted as a new touch.
  Input::FeedPointerUp(1, {3, 3});
  Input::FeedPointerDown(1, {4, 4});  // once released it may count again
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetPointerDown());
}

TEST_F(InputTest, KeysByNameDownHeldUp) {
  struct Frame {
    std::function<void()> feed;
    bool down, held, up;
  };
  // Again one continuing sequence. The spellings differ on purpose, since key names match
  // regardless of case, and a repeated press of a held key gives no second down edge.
  const Frame frames[] = {
      {[] { Input::FeedKey("Escape", true); }, true, true, false},
      {[] { Input::FeedKey("escape", true); }, false, true, false},  // auto-repeat
      {[] {}, false, true, false},
      {[] { Input::FeedKey("ESCAPE", false); }, false, false, true},
      {[] {}, false, false, false},
      {[] {
         Input::FeedKey("escape", true);
         Input::FeedKey("escape", false);
       },
       true, false, true},
  };
  int i = 0;
  for (const auto& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(i++));
    f.feed();
    Step();
    EXPECT_EQ(Input::GetKeyDown("escape"), f.down);
    EXPECT_EQ(Input::GetKey("Escape"), f.held);
    EXPECT_EQ(Input::GetKeyUp("escape"), f.up);
    EXPECT_FALSE(Input::GetKeyDown("backspace"));
  }
  Input::FeedKey("a", true);
  Input::FeedKey("1", true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown("a"));
  EXPECT_TRUE(Input::GetKeyDown("1"));
  EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, TiltAndResetClearState) {
  Input::SetTilt({0.5f, -0.2f, -1});
  EXPECT_EQ(Input::acceleration(), Vector3(0.5f, -0.2f, -1));
  // This press is still queued when the engine resets. The Step afterwards would apply it if the
  // reset cleared the current state but left the queue.
  Input::FeedPointerDown(0, {1, 1});
  Input::SetMultiTouchEnabled(false);
  Engine::Reset();
  Step();
  EXPECT_EQ(Input::acceleration(), Vector3());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(InputTest, ScreenConversions) {
  struct Case {
    int w, h;
    Vector2 reference, screen;
  };
  // Reference points count y downwards and screen points count it upwards. On a 540x960 screen the
  // reference corner (1080, 1920) halves to x 540 and flips to y 0; on the taller 1080x2340 one
  // the centre still maps to the centre, 2340 / 2 = 1170.
  const Case cases[] = {
      {1080, 1920, {0, 0}, {0, 1920}},       {1080, 1920, {540, 960}, {540, 960}},
      {1080, 1920, {100, 1820}, {100, 100}}, {540, 960, {1080, 1920}, {540, 0}},
      {1080, 2340, {540, 960}, {540, 1170}},
  };
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_EQ(Screen::FromReference(c.reference), c.screen);
    EXPECT_EQ(Screen::ToReference(c.screen), c.reference);
  }
  Screen::SetSize(800, 600);
  // Window y also runs downwards, but in real screen pixels with no reference scaling: 600 - 50 =
  // 550.
  EXPECT_EQ(Screen::FromWindow({10, 50}), Vector2(10, 550));
  EXPECT_EQ(Screen::ToWindow({10, 550}), Vector2(10, 50));
  // A zero or negative size is raised to 1 on its axis.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::size(), Vector2(1, 1));
}

}  // namespace
}  // namespace qv
