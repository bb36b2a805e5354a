/*
 * Shows the skip offer and turns the player's one answer into level progress, the next offer's
 * level and log entries. RegisterTemplate builds the view and hands its label and buttons to the
 * dialog; SetContext then fills the label and attaches the listeners. Both answers go through
 * answered_, so whichever comes first wins, and both need a context.
 */
#include "levels/skip_level_dialog.h"

#include <string>

#include "core/storage/prefs_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "levels/game_controller.h"
#include "levels/level_controller.h"
#include "levels/ports.h"
#include "services/analytics/behavior_log.h"
#include "services/analytics/strategy_event_logger.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"

namespace qv {

void SkipLevelDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<SkipLevelDialogContext>::SetContext(context);
  if (!selfContext) return;
  if (Text* t = levelText.get())
    t->SetText("level " + std::to_string(selfContext->TargetLevel + 1));
  // The listeners capture a Ref and test it before calling, so a tap is not passed on to a dialog
  // that is gone.
  const Ref<SkipLevelDialog> self(this);
  if (Button* b = nothanksButton.get()) {
    // Cleared first, or a second SetContext would leave two listeners on the button.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->OnNoThanksClicked();
    });
  }
  if (Button* b = playButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->OnPlayClicked();
    });
  }
}

void SkipLevelDialog::Unbind() {
  if (Button* b = nothanksButton.get()) b->onClick().RemoveAllListeners();
  if (Button* b = playButton.get()) b->onClick().RemoveAllListeners();
}

// The back key counts as "No, thanks". The override is const but answering changes the dialog,
// hence the cast.
bool SkipLevelDialog::IgnoreEscape() const {
  const_cast<SkipLevelDialog*>(this)->OnNoThanksClicked();
  return true;
}

void SkipLevelDialog::OnNoThanksClicked() {
  // One answer per offer: a back key during the close animation changes nothing.
  if (answered_ || !selfContext) return;
  answered_ = true;
  Unbind();
  Close(true, true);
  if (selfContext->CancelCallback) selfContext->CancelCallback();
  levels::ports().recordNextShowSkip(selfContext->TargetLevel);
  BehaviorLog::recordUserBehavior("SkipLevel_guide_close", "", "");
}

void SkipLevelDialog::OnPlayClicked() {
  if (answered_ || !selfContext) return;
  answered_ = true;
  const int target = selfContext->TargetLevel;
  LevelController& levels = LevelController::Instance();
  // Read before SkipToLevel, which moves the player on; the log below needs the level being left.
  const int from = levels.CurrentLevel;
  levels.SkipToLevel(target + 1, true);
  BehaviorLog::recordUserBehavior("SkipLevel_guide_play", "", "");
  StrategyEventLogger::LogSkipLevel(from, target);
  // With a target of 7 the player goes to level 8 and the next offer waits for 17; declining
  // records 7 itself.
  levels::ports().recordNextShowSkip(target + kNextOfferAfterPlay);
  if (selfContext->OKCallback) selfContext->OKCallback();
  Unbind();
  // The port's fallback only sets a preference, so this comes before the Save below, which then
  // covers the flag and the building progress together.
  levels::ports().setSkippedLevel(true);
  PrefsStore::SetInt(kBuildingProgressKey,
                     PrefsStore::GetInt(kBuildingProgressKey, 0) + kBuildingProgressStep);
  PrefsStore::Save();
  Close(true, true);
}

void SkipLevelDialog::Dispose() {
  Unbind();
  DialogBaseT<SkipLevelDialogContext>::Dispose();
}

void SkipLevelDialog::RegisterTemplate() {
  RegisterDialog<SkipLevelDialog>(
      DialogNames::SkipLevelDialog, DialogOptions::Modal("Need a fresh start?", false),
      [](DialogFrame& frame, SkipLevelDialog& dialog) {
        frame.AddText("Jump ahead to", TextStyle::kBody);
        Text* level = frame.AddText("level", TextStyle::kTitle, Style::kFontDisplay * 1.3f);
        level->gameObject()->SetName("Level");
        level->SetResizeTextMaxSize(Style::kFontDisplay);
        level->SetFontSize(Style::kFontDisplay);
        level->SetColor(Style::kAccent);
        dialog.levelText = Ref<Text>(level);
        frame.AddText("Every level before it counts as passed.", TextStyle::kCaption);
        auto buttons = frame.AddButtonRow(
            {{"NoThanks", ButtonKind::kSecondary}, {"Play", ButtonKind::kPrimary}});
        // The row returns its buttons in the order they were listed: 0 declines, 1 accepts.
        if (Text* t = UiKit::ButtonLabel(*buttons[0])) t->SetText("No, thanks");
        dialog.nothanksButton = Ref<Button>(buttons[0]);
        dialog.playButton = Ref<Button>(buttons[1]);
      });
}

}  // namespace qv
