#pragma once
// Polled input, and the entry points through which the shell feeds raw events.
//
// The shell calls the Feed* functions whenever the platform reports something (between frames).
// The events queue up; the input phase of the next Engine::Step applies them in order, so that
// "went down this frame" and "went up this frame" mean exactly the events of that frame (a tap
// inside one frame reads as both down and up), and then the event system dispatches the UI events.
//
// Pointers are touches identified by an id (the mouse is pointer 0). With multi-touch off only the
// first pointer that goes down while none is held counts; the others are ignored until released.
// Positions are screen pixels (origin bottom-left, y up; see screen.h).
//
// Key names are lower case: "escape", "backspace", "return", "space", "left", "right", "up",
// "down", "a".."z", "0".."9"... Names are compared case-insensitively.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/math_types.h"

namespace qv {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::kStationary;
};

// One counted pointer event of this frame, in arrival order (for the event system).
struct PointerInputEvent {
  enum class Kind { kDown, kMove, kUp, kScroll, kCancel };
  Kind kind = Kind::kMove;
  int id = 0;
  Vector2 position;
  Vector2 scrollDelta;
};

class Input {
 public:
  // --- shell side ---
  static void FeedPointerDown(int id, Vector2 screen);
  static void FeedPointerMove(int id, Vector2 screen);
  static void FeedPointerUp(int id, Vector2 screen);
  // The pointer was taken away without a release (window lost focus): up without click.
  static void FeedPointerCancel(int id);
  static void FeedScroll(Vector2 screen, Vector2 delta);
  static void FeedKey(std::string_view name, bool down);
  // Accelerometer reading, in g (x right, y up, z out of the screen).
  static void SetTilt(Vector3 acceleration);
  // Same as Screen::SetSize.
  static void SetScreenSize(int width, int height);

  // --- polled state of the current frame ---
  // A counted pointer went down / up during this frame; a counted pointer is held now.
  static bool GetPointerDown();
  static bool GetPointerUp();
  static bool GetPointer();
  // Position of the last counted pointer that did something (the primary one without multi-touch).
  static Vector2 pointerPosition();
  // The familiar names for the same (button 0 is the pointer; other buttons are never down).
  static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
  static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
  static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
  static Vector2 mousePosition() { return pointerPosition(); }

  // Touches held now plus those that ended this frame, in the order they went down.
  static int touchCount();
  static Touch GetTouch(int index);  // out of range: a default Touch

  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool anyKeyDown();

  static Vector3 acceleration();

  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  // --- engine side ---
  // Applies the queued events (the input phase calls this once per frame).
  static void ProcessFrame();
  static const std::vector<PointerInputEvent>& FrameEvents();
  // Forgets all state and queued events (Engine::Reset does this).
  static void Reset();
};

}  // namespace qv
