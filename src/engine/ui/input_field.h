#pragma once
// An editable one- or multi-line text. A tap focuses it (while interactable); typing arrives
// through TextInput (text_input.h) and goes to the end of the text; a tap anywhere else, submit
// on a single-line field, or DeactivateInputField ends the edit and runs onEndEdit(text).
//
// Every typed character passes the content type's filter, then the validator callback (when set),
// which returns the character to insert (possibly another one) or 0 to refuse it. characterLimit
// (0: none) counts characters (code points), not bytes. Text set from code goes through the same
// filter and limit. onValueChanged(text) runs on every change.
//
// The text component shows the text (masked for passwords and PINs) with rich text switched off,
// so typed tags show as typed; the placeholder graphic shows while the text is empty.
#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv {

class Graphic;
class Text;

enum class InputContentType {
  kStandard,       // anything printable
  kIntegerNumber,  // digits, a leading minus
  kDecimalNumber,  // digits, a leading minus, one decimal point
  kAlphanumeric,   // ASCII letters and digits
  kPin,            // digits, shown masked
  kPassword,       // anything printable, shown masked
};

enum class InputLineType {
  kSingleLine,        // submit ends the edit
  kMultiLineSubmit,   // wraps, submit ends the edit
  kMultiLineNewline,  // submit inserts a line break
};

class InputField : public Selectable, public IPointerClickHandler {
 public:
  // (text so far, index the character goes to, the character) -> character to insert, 0 refuses.
  using Validator = std::function<char32_t(const std::string& text, int index, char32_t added)>;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

  int characterLimit() const { return character_limit_; }
  void SetCharacterLimit(int limit);
  InputContentType contentType() const { return content_type_; }
  void SetContentType(InputContentType type);
  InputLineType lineType() const { return line_type_; }
  void SetLineType(InputLineType type) { line_type_ = type; }
  bool readOnly() const { return read_only_; }
  void SetReadOnly(bool on) { read_only_ = on; }
  const Validator& onValidateInput() const { return validator_; }
  void SetOnValidateInput(Validator validator) { validator_ = std::move(validator); }
  char32_t asteriskChar() const { return asterisk_; }
  void SetAsteriskChar(char32_t c);

  Text* textComponent() const { return text_component_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* graphic);

  UiEvent<const std::string&>& onValueChanged() { return on_value_changed_; }
  UiEvent<const std::string&>& onEndEdit() { return on_end_edit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Number of characters (code points) of the text.
  int characterCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnCloned(const CloneMap& map) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void Set(std::string text, bool notify);
  // The character as it goes in at `index`, or 0 when refused.
  char32_t Validate(const std::string& text, int index, char32_t c) const;
  bool Append(char32_t c);
  void ApplyEvents();
  void UpdateLabel();
  bool masked() const;

  std::string text_;
  int character_limit_ = 0;
  InputContentType content_type_ = InputContentType::kStandard;
  InputLineType line_type_ = InputLineType::kSingleLine;
  bool read_only_ = false;
  Validator validator_;
  char32_t asterisk_ = U'*';
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
  UiEvent<const std::string&> on_value_changed_;
  UiEvent<const std::string&> on_end_edit_;
  bool focused_ = false;
  int pressed_frame_ = -1;  // frame of the last press on this field
};

}  // namespace qv
