// Input fields: focus by tap, typing through the text-input feed, end of edit, the content type
// filters, the validator callback and the character limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/text_input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "widgets_fixture.h"

namespace qv {
namespace {

// Drives input fields the way a user would: a tap gives the focus, text fed to TextInput is picked
// up by the focused field in the next frame, and the field's text, label and placeholder are then
// compared. MakeField logs a field's events in changes and ends as "name:text", so that a test
// with two fields can tell them apart. Focus and Type run a frame themselves; a test that needs
// several events inside one frame feeds TextInput directly and then calls Frame.
class InputFieldTest : public test::WidgetFixture {
 public:
  // Also called by hand in the table test after an engine reset; it points field, label and
  // placeholder at a new field but does not empty changes and ends.
  void SetUp() override {
    WidgetFixture::SetUp();
    field = MakeField("Field", {0, 0});
    label = field->textComponent();
    placeholder = field->placeholder();
    Frame();
  }
  InputField* MakeField(const std::string& name, Vector2 pos) {
    SceneObject* o = MakeImage(name, canvas_object, pos, {400, 80});
    SceneObject* text_object = MakeRect("Text", o, {}, {380, 60});
    Text* text = text_object->AddComponent<Text>();
    // The text and the hint nearly fill the field (380 x 60 in 400 x 80), so with raycasts on they
    // would lie over the field's image where a tap lands.
    text->SetRaycastTarget(false);
    SceneObject* hint_object = MakeRect("Placeholder", o, {}, {380, 60});
    Text* hint = hint_object->AddComponent<Text>();
    hint->SetText("Your name");
    hint->SetRaycastTarget(false);
    auto* f = o->AddComponent<InputField>();
    f->SetTextComponent(text);
    f->SetPlaceholder(hint);
    f->onValueChanged().AddListener(
        [this, name](const std::string& t) { changes.push_back(name + ":" + t); });
    f->onEndEdit().AddListener(
        [this, name](const std::string& t) { ends.push_back(name + ":" + t); });
    return f;
  }
  void Focus(InputField* f) { Tap(ScreenOf(f->gameObject())); }
  static void Type(const std::string& utf8) {
    TextInput::FeedText(utf8);
    Frame();
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Graphic* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsSubmitEnds) {
  Type("ignored");  // nobody has the focus yet
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(TextInput::requested());

  Focus(field);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(TextInput::requested());
  EXPECT_TRUE(placeholder->enabled());
  Type("h\xC3\xA9llo");  // "héllo"
  EXPECT_EQ(field->text(), "h\xC3\xA9llo");
  EXPECT_EQ(label->text(), field->text());
  EXPECT_FALSE(placeholder->enabled());
  for (int i = 0; i < 3; ++i) TextInput::FeedBackspace();
  Frame();
  EXPECT_EQ(field->text(), "h\xC3\xA9");
  TextInput::FeedBackspace();  // a two-byte character goes whole
  Frame();
  EXPECT_EQ(field->text(), "h");
  // One notification per frame with changes.
  EXPECT_EQ(changes,
            (std::vector<std::string>{"Field:h\xC3\xA9llo", "Field:h\xC3\xA9", "Field:h"}));

  // All three events arrive in one frame and are handled in the order fed: "h" takes the "i", the
  // submit ends the edit, and the "!" no longer has a focused field.
  TextInput::FeedText("i");
  TextInput::FeedSubmit();
  TextInput::FeedText("!");  // after the submit: not for this edit
  Frame();
  EXPECT_EQ(field->text(), "hi");
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(TextInput::requested());
  EXPECT_EQ(ends, (std::vector<std::string>{"Field:hi"}));
}

TEST_F(InputFieldTest, TapElsewhereOrAnotherFieldEndsTheEdit) {
  InputField* other = MakeField("Other", {0, 300});
  Frame();
  Focus(field);
  Type("a");
  Tap(ScreenOf(field->gameObject(), {0, 600}));  // empty canvas
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Field:a"}));

  Focus(field);
  Focus(other);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(other->isFocused());
  Type("b");
  EXPECT_EQ(field->text(), "a");
  EXPECT_EQ(other->text(), "b");
  // The second "Field:a" comes from an edit that changed nothing: losing the focus is reported as
  // an end whether or not text was typed.
  EXPECT_EQ(ends, (std::vector<std::string>{"Field:a", "Field:a"}));
  // Tapping the focused field again keeps the focus.
  Focus(other);
  EXPECT_TRUE(other->isFocused());
}

TEST_F(InputFieldTest, FiltersValidatorAndLimit) {
  struct Case {
    const char* name;
    InputContentType type;
    int limit;
    InputField::Validator validator;
    std::string typed;
    std::string text;
    std::string shown;  // empty: same as text
  };
  // A validator returns the character to insert, or 0 to refuse it. Here 'b' (98) becomes 'B'
  // (66), and 'C' passes unchanged.
  auto upper = [](const std::string&, int, char32_t c) -> char32_t {
    return c >= U'a' && c <= U'z' ? c - 32 : c;
  };
  auto no_vowels = [](const std::string&, int, char32_t c) -> char32_t {
    return std::u32string(U"aeiou").find(c) == std::u32string::npos ? c : 0;
  };
  auto no_x = [](const std::string&, int, char32_t c) -> char32_t { return c == U'x' ? 0 : c; };
  const std::vector<Case> cases = {
      {"standard, limit 5", InputContentType::kStandard, 5, nullptr, "abcdefg", "abcde", ""},
      {"limit counts characters, not bytes", InputContentType::kStandard, 3, nullptr,
       "\xC3\xA9\xC3\xA9\xE2\x82\xAC!", "\xC3\xA9\xC3\xA9\xE2\x82\xAC", ""},
      {"control characters dropped", InputContentType::kStandard, 0, nullptr, "a\tb\nc", "abc", ""},
      {"integer", InputContentType::kIntegerNumber, 0, nullptr, "-12-3a4", "-1234", ""},
      {"minus only first", InputContentType::kIntegerNumber, 0, nullptr, "1-2", "12", ""},
      {"decimal", InputContentType::kDecimalNumber, 0, nullptr, "-1.2.3,4", "-1.234", ""},
      {"decimal comma becomes point", InputContentType::kDecimalNumber, 0, nullptr, "3,5", "3.5",
       ""},
      {"alphanumeric", InputContentType::kAlphanumeric, 0, nullptr, "ab c!9\xC3\xA9", "abc9", ""},
      {"pin", InputContentType::kPin, 4, nullptr, "12ab345", "1234", "****"},
      {"password", InputContentType::kPassword, 0, nullptr, "s\xC3\xA9 1", "s\xC3\xA9 1", "****"},
      {"validator replaces", InputContentType::kStandard, 0, upper, "abC1", "ABC1", ""},
      {"validator refuses", InputContentType::kStandard, 0, no_vowels, "banana", "bnn", ""},
      {"refused characters do not use the limit", InputContentType::kStandard, 3, no_x, "axbxcxd",
       "abc", ""},
      {"filter before validator", InputContentType::kIntegerNumber, 0, upper, "a1b2", "12", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset drops the previous case's objects, so SetUp has to run again before field and
    // label are used.
    Engine::Reset();
    SetUp();
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->SetOnValidateInput(c.validator);
    Focus(field);
    Type(c.typed);
    EXPECT_EQ(field->text(), c.text);
    // Masked types show one star per character, not per byte: the password case holds four
    // characters in five bytes and shows four stars.
    EXPECT_EQ(label->text(), c.shown.empty() ? c.text : c.shown);
    // Text set from code takes the same way in.
    field->SetText("");
    // The field was emptied first because it still held the typed result, and the check below
    // would then pass even if this call did nothing.
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.text);
  }
}

TEST_F(InputFieldTest, ValidatorSeesTheTextAndIndex) {
  std::vector<std::string> seen;
  field->SetOnValidateInput([&](const std::string& text, int index, char32_t c) -> char32_t {
    seen.push_back(text + "@" + std::to_string(index));
    return c;
  });
  Focus(field);
  Type("ab");
  // The characters of one feed are checked one at a time, before insertion: "a" at index 0 of an
  // empty text, then "b" at index 1 of "a".
  EXPECT_EQ(seen, (std::vector<std::string>{"@0", "a@1"}));
}

TEST_F(InputFieldTest, SetTextNotifiesAndLimitTruncates) {
  field->SetText("hello");
  field->SetText("hello");
  field->SetTextWithoutNotify("quiet");
  EXPECT_EQ(changes, (std::vector<std::string>{"Field:hello"}));
  // A lower limit applies at once to the text already there, and this cut does notify.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->text(), "qu");
  EXPECT_EQ(changes.back(), "Field:qu");
  // Typed tags show as typed.
  field->SetCharacterLimit(0);
  field->SetText("<b>x</b>");
  EXPECT_FALSE(label->supportRichText());
  EXPECT_EQ(label->text(), "<b>x</b>");
}

TEST_F(InputFieldTest, MultiLineSubmitInsertsLineBreak) {
  field->SetLineType(InputLineType::kMultiLineNewline);
  Focus(field);
  TextInput::FeedText("a");
  // With this line type the submit adds a line break and the edit goes on, so the "b" behind it in
  // the same frame still lands in the field.
  TextInput::FeedSubmit();
  TextInput::FeedText("b");
  Frame();
  EXPECT_EQ(field->text(), "a\nb");
  EXPECT_TRUE(field->isFocused());
}

TEST_F(InputFieldTest, LockedFieldsDoNotTakeOrKeepTheFocus) {
  field->SetInteractable(false);
  Focus(field);
  EXPECT_FALSE(field->isFocused());
  field->SetInteractable(true);
  // Read-only refuses the text but not the focus. No further tap follows, so the edit that the
  // canvas group ends below is the one begun here, and it gives the single entry in ends.
  field->SetReadOnly(true);
  Focus(field);
  Type("x");
  EXPECT_EQ(field->text(), "");
  field->SetReadOnly(false);
  // A canvas group locking the branch ends the edit.
  canvas_object->AddComponent<CanvasGroup>()->SetInteractable(false);
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, ListenerMayDestroyTheField) {
  SceneObject* o = field->gameObject();
  // The field dies inside its own notification while it has the focus. The object pointer is
  // copied because field must not be used afterwards, and the request for text input has to be
  // withdrawn all the same.
  field->onValueChanged().AddListener(
      [o](const std::string&) { SceneObject::DestroyImmediate(o); });
  Focus(field);
  Type("z");
  EXPECT_FALSE(TextInput::requested());
  Frame();
}

}  // namespace
}  // namespace qv
