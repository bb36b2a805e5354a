/*
 * Buffers typed text and editing keys between frames and tracks which component receives them.
 * Feeding or setting the focus installs an input-phase hook, whose ProcessFrame turns the queue
 * into the current frame's events.
 */
#include "engine/input/text_input.h"

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace qv {
namespace {

struct TextInputState {
  std::vector<TextInputEvent> queue;
  std::vector<TextInputEvent> frame;
  Ref<Component> focus;
  bool installed = false;
  bool reset_listener = false;
};

TextInputState& S() {
  static TextInputState s;
  return s;
}

void Queue(TextInputEvent e) {
  TextInput::EnsureInstalled();
  S().queue.push_back(std::move(e));
}

}  // namespace

void TextInput::EnsureInstalled() {
  TextInputState& s = S();
  if (!s.reset_listener) {
    // Stays true through Reset, so the listener is registered only once, while the phase hook is
    // added again after each reset.
    s.reset_listener = true;
    // Reset drops every phase hook; the next use installs ours again.
    Engine::AddResetListener([] { TextInput::Reset(); });
  }
  if (s.installed) return;
  s.installed = true;
  Engine::Get().AddPhaseHook(FramePhase::kInput, [] { TextInput::ProcessFrame(); });
}

void TextInput::FeedText(std::string_view utf8) {
  if (utf8.empty()) return;
  Queue({TextInputEvent::Kind::kText, std::string(utf8)});
}
void TextInput::FeedBackspace() { Queue({TextInputEvent::Kind::kBackspace, {}}); }
void TextInput::FeedSubmit() { Queue({TextInputEvent::Kind::kSubmit, {}}); }

// Asks the Ref on each call, so destroying the focused component ends the request without a
// SetFocus(nullptr).
bool TextInput::requested() { return S().focus.alive(); }

const std::vector<TextInputEvent>& TextInput::FrameEvents() { return S().frame; }

Component* TextInput::focus() { return S().focus.get(); }

void TextInput::SetFocus(Component* holder) {
  EnsureInstalled();
  S().focus = holder;
}

void TextInput::ProcessFrame() {
  TextInputState& s = S();
  // Replaces the previous frame's events, read or not; each event is therefore visible for one
  // frame.
  s.frame = std::move(s.queue);
  s.queue.clear();
}

void TextInput::Reset() {
  TextInputState& s = S();
  s.queue.clear();
  s.frame.clear();
  s.focus.reset();
  s.installed = false;
}

}  // namespace qv
