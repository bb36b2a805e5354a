#pragma once
// The help pages: short sections, a heading over a few lines each. "How to play" (from the
// settings and the game page) has the rules alone; "Help" (the settings' Help button) adds coins,
// saving and where to turn when something is wrong.
//
// Objects: HowPlayDialog / HelpDialog, each section's Heading<i> and Text<i> in View, and OkButton.
#include <span>
#include <string_view>

#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;

struct HelpSection {
  std::string_view heading;
  std::string_view text;
};

class HelpDialog : public DialogBaseT<DialogContextBase> {
 public:
  Ref<Button> okButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;

  // The sections of each page, in order.
  static std::span<const HelpSection> HowToPlay();
  static std::span<const HelpSection> Help();

  // Registers both pages.
  static void RegisterTemplates();
};

}  // namespace qv
