/*
 * Keeps a UTF-8 string that is edited at its end, filtering each character before it is stored.
 * While the field is focused, Update feeds it the frame's text events; text set from code is
 * rebuilt through the same filter. After a change the label is refreshed first and the listeners
 * run last, because they may destroy the field. Focus is held twice, in the field's own flag and
 * in TextInput, and the activate and deactivate methods keep the two in step.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/input/text_input.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// UTF-8 code points; a malformed sequence becomes U+FFFD, one byte at a time.
std::u32string Decode(const std::string& s) {
  // The lead byte gives the number of continuation bytes, and each of those adds six bits. For C3
  // A9, extra is 1 and cp starts at 3, giving (3 << 6) | 0x29 = 0xE9.
  std::u32string out;
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      extra = 3;
      cp = c & 0x07;
    } else {
      extra = -1;
    }
    // A sequence cut off by the end of the string fails here, before its absent bytes are read.
    bool ok = extra >= 0 && i + extra < n;
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skipping a single byte lets decoding pick up again at the next valid lead byte.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x110000) {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// Byte offset where the last code point starts.
size_t LastCodePointStart(const std::string& s) {
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a backspace removes a whole
  // character. An empty string gives 0.
  size_t i = s.size();
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

}  // namespace

int InputField::characterCount() const { return static_cast<int>(Decode(text_).size()); }

void InputField::SetCharacterLimit(int limit) {
  character_limit_ = limit < 0 ? 0 : limit;
  // Filters the current text again, so a lower limit cuts it at once and listeners hear of the
  // change.
  Set(text_, true);
}

void InputField::SetContentType(InputContentType type) {
  content_type_ = type;
  Set(text_, true);
}

void InputField::SetAsteriskChar(char32_t c) {
  asterisk_ = c ? c : U'*';
  UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
  text_component_ = text;
  // Typed tags must show as plain characters, so rich text goes off before the label is filled.
  if (text) text->SetSupportRichText(false);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder_ = graphic;
  UpdateLabel();
}

bool InputField::masked() const {
  return content_type_ == InputContentType::kPassword || content_type_ == InputContentType::kPin;
}

char32_t InputField::Validate(const std::string& text, int index, char32_t c) const {
  if (c == U'\n' || c == U'\r') {
    // Carriage return and line feed are both stored as a line feed. The content type still applies
    // afterwards, so a digits-only field refuses line breaks even in this mode.
    if (line_type_ != InputLineType::kMultiLineNewline) return 0;
    c = U'\n';
  } else if (IsControl(c)) {
    return 0;
  }
  switch (content_type_) {
    case InputContentType::kStandard:
    case InputContentType::kPassword:
      break;
    case InputContentType::kIntegerNumber:
      // A minus passes at index 0 alone: "-5" is accepted, while in "5-" the minus is dropped.
      if (!IsDigit(c) && !(c == U'-' && index == 0 && text.find('-') == std::string::npos)) {
        return 0;
      }
      break;
    case InputContentType::kDecimalNumber:
      // A typed comma counts as the decimal point, so "1,5" is stored as "1.5" and a second
      // separator is refused.
      if (c == U',') c = U'.';
      if (!IsDigit(c) && !(c == U'-' && index == 0 && text.find('-') == std::string::npos) &&
          !(c == U'.' && text.find('.') == std::string::npos)) {
        return 0;
      }
      break;
    case InputContentType::kAlphanumeric:
      if (!IsDigit(c) && !IsAsciiLetter(c)) return 0;
      break;
    case InputContentType::kPin:
      if (!IsDigit(c)) return 0;
      break;
  }
  // The validator sees the character after the built-in rules, and its result is not checked
  // against them again.
  if (validator_) {
    try {
      c = validator_(text, index, c);
    } catch (...) {
      Log::Error("input field validator threw; character refused");
      return 0;
    }
  }
  return c;
}

void InputField::Set(std::string text, bool notify) {
  std::string filtered;
  int count = 0;
  for (char32_t c : Decode(text)) {
    if (character_limit_ > 0 && count >= character_limit_) break;
    // Each character is judged against what was accepted so far, not the raw input. In an integer
    // field "a-5" becomes "-5", because the refused letter leaves the index at 0.
    char32_t v = Validate(filtered, count, c);
    if (!v) continue;
    Encode(v, filtered);
    ++count;
  }
  // Unchanged text runs no listeners, but the label is still refreshed, since masking may have
  // changed with the content type.
  if (filtered == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(filtered);
  UpdateLabel();
  if (notify) {
    std::string copy = text_;  // a listener may destroy the field
    on_value_changed_.Invoke(copy);
  }
}

bool InputField::Append(char32_t c) {
  int count = characterCount();
  if (character_limit_ > 0 && count >= character_limit_) return false;
  char32_t v = Validate(text_, count, c);
  if (!v) return false;
  Encode(v, text_);
  return true;
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  // The other field ends its edit, and runs its end-edit listeners, before this one takes the
  // focus.
  if (auto* other = dynamic_cast<InputField*>(TextInput::focus()); other && other != this) {
    other->DeactivateInputField();
  }
  focused_ = true;
  TextInput::SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a nested call returns at once and the edit ends a single
  // time.
  focused_ = false;
  if (TextInput::focus() == this) TextInput::SetFocus(nullptr);
  std::string copy = text_;
  on_end_edit_.Invoke(copy);
}

void InputField::Awake() {
  Selectable::Awake();
  if (Text* t = text_component_.get()) t->SetSupportRichText(false);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Ends a running edit, with its event, before the base class handles the disabling.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Listeners run inside ApplyEvents may destroy this object, so the members below are read only
  // after the reference proves it is still alive.
  Ref<Component> self(this);
  ApplyEvents();
  // A press anywhere but on this field ends the edit.
  if (self.alive() && focused_ && Input::GetPointerDown() && pressed_frame_ != Time::frameCount()) {
    DeactivateInputField();
  }
}

void InputField::ApplyEvents() {
  // A read-only field ignores submit as well as typing, but a press elsewhere still ends its edit.
  if (read_only_) return;
  Ref<Component> self(this);
  bool changed = false;
  bool submit = false;
  for (const TextInputEvent& e : TextInput::FrameEvents()) {
    if (e.kind == TextInputEvent::Kind::kText) {
      for (char32_t c : Decode(e.text)) changed |= Append(c);
    } else if (e.kind == TextInputEvent::Kind::kBackspace) {
      if (!text_.empty()) {
        text_.erase(LastCodePointStart(text_));
        changed = true;
      }
    } else if (line_type_ == InputLineType::kMultiLineNewline) {
      changed |= Append(U'\n');
    } else {
      submit = true;
      break;  // what follows the submit is not for this edit
    }
  }
  // However many characters arrived this frame, listeners get one call with the final text, and
  // before any end-edit event.
  if (changed) {
    UpdateLabel();
    std::string copy = text_;
    on_value_changed_.Invoke(copy);
  }
  if (submit && self.alive()) DeactivateInputField();
}

void InputField::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // Lets Update tell a press on this field from one elsewhere, which needs this to run before
  // Update's check in the same frame.
  pressed_frame_ = Time::frameCount();
}

void InputField::OnPointerClick(PointerEventData& /*data*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::UpdateLabel() {
  if (Text* t = text_component_.get()) {
    if (masked()) {
      std::string shown;
      // One mask character per code point, not per byte: a two-byte letter shows a single
      // asterisk.
      int n = characterCount();
      for (int i = 0; i < n; ++i) Encode(asterisk_, shown);
      t->SetText(std::move(shown));
    } else {
      t->SetText(text_);
    }
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  // The copied references still point at the source's objects until they are mapped to the
  // clone's.
  text_component_ = map.Map(text_component_);
  placeholder_ = map.Map(placeholder_);
  on_value_changed_.Remap(map);
  on_end_edit_.Remap(map);
}

std::unique_ptr<Component> InputField::Clone() const {
  auto copy = std::unique_ptr<InputField>(new InputField(*this));
  // TextInput's focus stays with the source, so the copy must start unfocused.
  copy->focused_ = false;
  copy->pressed_frame_ = -1;
  return copy;
}

}  // namespace qv
