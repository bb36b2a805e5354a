#pragma once
// Typed text for the focused input field, fed by the shell next to the key events of input.h.
//
// The shell calls FeedText with what the platform's text input produced (UTF-8, already composed),
// and FeedBackspace / FeedSubmit for the editing keys, including key repeats; while requested() is
// true it should send those keys here rather than treat them as the back key. Like pointer events
// they queue up between frames and become the next frame's FrameEvents, in arrival order.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Component;

struct TextInputEvent {
  enum class Kind { kText, kBackspace, kSubmit };
  Kind kind = Kind::kText;
  std::string text;  // kText only
};

class TextInput {
 public:
  // --- shell side ---
  static void FeedText(std::string_view utf8);
  static void FeedBackspace();
  static void FeedSubmit();
  // True while an input field has the keyboard focus (the shell shows its text input then).
  static bool requested();

  // --- widgets ---
  // This frame's events (applied by the input phase).
  static const std::vector<TextInputEvent>& FrameEvents();
  // The component that takes the typing; nullptr for none. A destroyed holder counts as none.
  static Component* focus();
  static void SetFocus(Component* holder);

  // Applies the queued events (the input phase calls this once per frame).
  static void ProcessFrame();
  // Forgets everything (after Engine::Reset).
  static void Reset();
  static void EnsureInstalled();
};

}  // namespace qv
