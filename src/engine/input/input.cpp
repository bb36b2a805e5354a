/*
 * Turns raw pointer, scroll and key events into state that can be polled for one frame. The Feed
 * functions for events only append to a queue; ProcessFrame clears the previous frame's results,
 * then replays the queue in arrival order through ApplyPointer and ApplyKey. Both write to one
 * shared InputState, which the getters read. Tilt and screen size skip the queue and take effect
 * at once. Nothing here locks, so feeding and polling belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/scene/screen.h"
#include "engine/ui/ui_frame.h"

namespace qv {
namespace {

// One queued report from the shell. Fields that a kind does not use keep their defaults, such as
// the position of a cancel.
struct RawEvent {
  enum class Kind { kDown, kMove, kUp, kCancel, kScroll, kKey };
  Kind kind;
  int id = 0;
  Vector2 position;
  Vector2 delta;
  std::string key;
  bool down = false;
};

// A pointer that counts. When it is released, held turns false but the entry stays until the next
// ProcessFrame, so the frame of the release can still report it.
struct TouchState {
  int id = 0;
  Vector2 position;
  Vector2 frame_start;
  TouchPhase phase = TouchPhase::kBegan;
  bool held = true;
};

struct InputState {
  std::vector<RawEvent> queue;
  std::vector<TouchState> touches;  // in the order they went down
  std::set<int> ignored;            // pointers refused while multi-touch is off
  std::vector<PointerInputEvent> frame_events;
  // The transparent comparator allows lookups by string_view. keys_held lasts across frames, while
  // keys_down and keys_up describe one frame.
  std::set<std::string, std::less<>> keys_held, keys_down, keys_up;
  bool pointer_down = false, pointer_up = false;
  Vector2 position;
  Vector3 tilt;
  bool multi_touch = true;
};

InputState& S() {
  static InputState s;
  return s;
}

std::string Lower(std::string_view name) {
  std::string out(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which bytes above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Skips touches that ended this frame. The pointer refers into the touches vector, so it must not
// be kept across a push_back or erase.
TouchState* FindHeld(int id) {
  for (auto& t : S().touches) {
    if (t.id == id && t.held) return &t;
  }
  return nullptr;
}

bool AnyHeld() {
  return std::any_of(S().touches.begin(), S().touches.end(),
                     [](const TouchState& t) { return t.held; });
}

void Queue(RawEvent e) {
  UiFrame::EnsureInstalled();
  S().queue.push_back(std::move(e));
}

// Applies one queued pointer or scroll event to the touches, the frame flags and the event list.
// Events of ignored pointers leave no trace in any of them.
void ApplyPointer(const RawEvent& e) {
  InputState& s = S();
  using K = PointerInputEvent::Kind;
  switch (e.kind) {
    case RawEvent::Kind::kDown: {
      if (s.ignored.count(e.id)) return;
      if (TouchState* t = FindHeld(e.id)) {  // a repeated down reads as a move
        t->position = e.position;
        s.position = e.position;
        s.frame_events.push_back({K::kMove, e.id, e.position, {}});
        return;
      }
      if (!s.multi_touch && AnyHeld()) {
        // Remembered by id until its own release or cancel, so lifting the first finger, or
        // turning multi-touch back on, does not make this one count halfway through its press.
        s.ignored.insert(e.id);
        return;
      }
      // A finger reusing the id of one that ended this frame replaces it.
      std::erase_if(s.touches, [&](const TouchState& t) { return t.id == e.id; });
      s.touches.push_back({e.id, e.position, e.position, TouchPhase::kBegan, true});
      s.pointer_down = true;
      s.position = e.position;
      s.frame_events.push_back({K::kDown, e.id, e.position, {}});
      return;
    }
    case RawEvent::Kind::kMove: {
      if (s.ignored.count(e.id)) return;
      TouchState* t = FindHeld(e.id);
      if (!t) {
        if (!AnyHeld()) s.position = e.position;  // hovering mouse
        return;
      }
      t->position = e.position;
      // A touch that began this frame stays kBegan even if it also moved, so pollers do not miss
      // its start.
      if (t->phase != TouchPhase::kBegan) t->phase = TouchPhase::kMoved;
      s.position = e.position;
      s.frame_events.push_back({K::kMove, e.id, e.position, {}});
      return;
    }
    case RawEvent::Kind::kUp:
    case RawEvent::Kind::kCancel: {
      // The release of an ignored pointer only ends the ignoring; the next down with that id is
      // judged afresh.
      if (s.ignored.erase(e.id)) return;
      TouchState* t = FindHeld(e.id);
      if (!t) return;
      bool cancel = e.kind == RawEvent::Kind::kCancel;
      // A cancel carries no position, so the last known one is kept and reported.
      if (!cancel) t->position = e.position;
      t->held = false;
      t->phase = cancel ? TouchPhase::kCanceled : TouchPhase::kEnded;
      s.pointer_up = true;
      s.position = t->position;
      s.frame_events.push_back({cancel ? K::kCancel : K::kUp, e.id, t->position, {}});
      return;
    }
    case RawEvent::Kind::kScroll:
      s.frame_events.push_back({K::kScroll, e.id, e.position, e.delta});
      return;
    case RawEvent::Kind::kKey:
      return;
  }
}

void ApplyKey(const RawEvent& e) {
  InputState& s = S();
  if (e.down) {
    // Key repeats arrive as further downs. The insert succeeds only for a key not yet held, so
    // keys_down records the first press alone; a release of a key not held is dropped likewise.
    if (s.keys_held.insert(e.key).second) s.keys_down.insert(e.key);
  } else if (s.keys_held.erase(e.key)) {
    s.keys_up.insert(e.key);
  }
}

}  // namespace

void Input::FeedPointerDown(int id, Vector2 screen) {
  Queue({RawEvent::Kind::kDown, id, screen, {}, {}, false});
}
void Input::FeedPointerMove(int id, Vector2 screen) {
  Queue({RawEvent::Kind::kMove, id, screen, {}, {}, false});
}
void Input::FeedPointerUp(int id, Vector2 screen) {
  Queue({RawEvent::Kind::kUp, id, screen, {}, {}, false});
}
void Input::FeedPointerCancel(int id) { Queue({RawEvent::Kind::kCancel, id, {}, {}, {}, false}); }
void Input::FeedScroll(Vector2 screen, Vector2 delta) {
  Queue({RawEvent::Kind::kScroll, 0, screen, delta, {}, false});
}
void Input::FeedKey(std::string_view name, bool down) {
  Queue({RawEvent::Kind::kKey, 0, {}, {}, Lower(name), down});
}
void Input::SetTilt(Vector3 acceleration) { S().tilt = acceleration; }
void Input::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

// The order matters: the old frame's results and ended touches go first, then the held touches get
// their new baseline, and only then are events applied on top.
void Input::ProcessFrame() {
  InputState& s = S();
  s.pointer_down = s.pointer_up = false;
  s.keys_down.clear();
  s.keys_up.clear();
  s.frame_events.clear();
  std::erase_if(s.touches, [](const TouchState& t) { return !t.held; });
  for (auto& t : s.touches) {
    // Baseline for deltaPosition. A touch resting at (10, 10) that moves to (12, 10) and then (15,
    // 10) within the frame reports a delta of (5, 0).
    t.frame_start = t.position;
    t.phase = TouchPhase::kStationary;
  }
  // The queue is taken out before the replay, so an event queued meanwhile would wait for the next
  // frame and not disturb the loop.
  std::vector<RawEvent> queue = std::move(s.queue);
  s.queue.clear();
  for (const RawEvent& e : queue) {
    if (e.kind == RawEvent::Kind::kKey) {
      ApplyKey(e);
    } else {
      ApplyPointer(e);
    }
  }
}

const std::vector<PointerInputEvent>& Input::FrameEvents() { return S().frame_events; }

bool Input::GetPointerDown() { return S().pointer_down; }
bool Input::GetPointerUp() { return S().pointer_up; }
bool Input::GetPointer() { return AnyHeld(); }
Vector2 Input::pointerPosition() { return S().position; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = S().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch();
  const TouchState& t = touches[index];
  // For a touch that went down this frame, frame_start is the point of the press, so the delta
  // covers just the movement since then.
  return {t.id, t.position, t.position - t.frame_start, t.phase};
}

bool Input::GetKeyDown(std::string_view name) { return S().keys_down.count(Lower(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) { return S().keys_up.count(Lower(name)) > 0; }
bool Input::GetKey(std::string_view name) { return S().keys_held.count(Lower(name)) > 0; }
bool Input::anyKeyDown() { return !S().keys_down.empty() || S().pointer_down; }

Vector3 Input::acceleration() { return S().tilt; }

bool Input::multiTouchEnabled() { return S().multi_touch; }
void Input::SetMultiTouchEnabled(bool on) { S().multi_touch = on; }

// Also brings back the defaults, so multi-touch is on again and the tilt is a default Vector3.
void Input::Reset() { S() = InputState(); }

}  // namespace qv
