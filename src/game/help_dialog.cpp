/*
 * Keeps the help texts in one table and turns them into dialog pages. Help hands out the whole
 * table and HowToPlay only its leading part, so the rules have a single wording. Fill lays out the
 * sections and stores the button in the dialog, and SetContext later gives that button its action.
 */
#include "game/help_dialog.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// The rules come first on both pages, so a player who opens Help for them finds them at once.
constexpr HelpSection kSections[] = {
    {"Swipe a word",
     "Slide your finger across the letters on the wheel to spell a word, then let go."},
    {"Fill the board",
     "A word that belongs on the board fills its row. Fill every row to clear the level."},
    {"Stuck?",
     "Shuffle turns the wheel for a fresh look. A hint opens one letter; with none left, it "
     "costs coins, which come from cleared levels, the daily bonus and the shop."},
    {"Your progress",
     "Your progress is saved on this device. Connect Facebook and use Cloud sync to keep it "
     "safe and to play on another phone."},
    {"Something wrong?",
     "A missing word or a wrong answer? Tell us with Feedback in the settings."},
};
// Counts entries from the top of kSections: of the five, "Swipe a word", "Fill the board" and
// "Stuck?" form the rules page. A rule added among them needs this raised too, and it must not
// exceed the table's size.
constexpr size_t kRuleSections = 3;

void Fill(DialogFrame& frame, HelpDialog& dialog, std::span<const HelpSection> sections) {
  int i = 0;
  for (const HelpSection& section : sections) {
    Text* heading = frame.AddText(std::string(section.heading), TextStyle::kHeading);
    heading->SetFontSize(Style::kFontButton);
    // The index keeps object names unique and pairs each heading with its text: five sections give
    // Heading0 and Text0 up to Heading4 and Text4.
    heading->gameObject()->SetName("Heading" + std::to_string(i));
    heading->SetAlignment(TextAnchor::kMiddleLeft);
    Text* text = frame.AddText(std::string(section.text), TextStyle::kBody);
    text->gameObject()->SetName("Text" + std::to_string(i));
    text->SetAlignment(TextAnchor::kUpperLeft);
    ++i;
  }
  frame.AddSpace(Style::kSpaceM);
  Button* ok = frame.AddButton("Got it");
  ok->gameObject()->SetName("OkButton");
  dialog.okButton = ok;
}

}  // namespace

// The span views a table that lives for the whole run, so callers may keep it without copying.
std::span<const HelpSection> HelpDialog::HowToPlay() {
  return std::span<const HelpSection>(kSections, kRuleSections);
}

std::span<const HelpSection> HelpDialog::Help() { return kSections; }

void HelpDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  if (Button* b = okButton.get()) {
    // Cleared first, so that setting a context again does not leave two handlers on the button.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<HelpDialog>(this)] {
      // The Ref covers a dialog that is already gone, and IsClosing a second tap while it closes.
      if (HelpDialog* d = self.get(); d && !d->IsClosing()) d->Close(true, true);
    });
  }
}

void HelpDialog::Dispose() {
  if (Button* b = okButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<DialogContextBase>::Dispose();
}

void HelpDialog::RegisterTemplates() {
  RegisterDialog<HelpDialog>(
      DialogNames::HelpDialog, DialogOptions::Modal("Help"),
      [](DialogFrame& frame, HelpDialog& dialog) { Fill(frame, dialog, Help()); });
}

}  // namespace qv
