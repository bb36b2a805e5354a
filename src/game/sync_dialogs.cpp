#include "game/sync_dialogs.h"

#include <string>

#include "core/app_globals.h"
#include "game/synchronize_scr.h"
#include "core/user_items.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

std::string Replace(std::string text, const std::string& slot, const std::string& value) {
  if (size_t at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), value);
  return text;
}

std::string Summary(int level, int stars, int coins, int hints, int bigHints) {
  return Replace(SelectProgressDialog::kLevelFormat, "{0}", std::to_string(level)) + "\n" +
         "Stars " + std::to_string(stars) + "   Coins " + std::to_string(coins) + "\n" + "Hints " +
         std::to_string(hints) + "   Big hints " + std::to_string(bigHints);
}

void Report(std::string_view action, std::string_view label) {
  if (auto& bridge = AppGlobals::PlatformAPI) {
    bridge->ReportEvent(SynchronizeScr::kSyncEvent, action, label);
  }
}

}  // namespace

// --- ChooseSyncDialog ----------------------------------------------------------------------------

void ChooseSyncDialog::OnYesClick() {
  Close(true, true);
  if (SynchronizeScr* sync = SynchronizeScr::Instance()) sync->GetServerData();
}

void ChooseSyncDialog::RegisterTemplate() {
  RegisterDialog<ChooseSyncDialog>(
      DialogNames::ChooseSyncDialog, DialogOptions::Modal("Cloud progress"),
      [](DialogFrame& frame, ChooseSyncDialog& dialog) {
        frame.AddText("A saved progress was found for this account. Load it from the cloud?");
        auto buttons =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        dialog.NoButton = buttons[0];
        dialog.yesButton = buttons[1];
        buttons[0]->onClick().AddListener(&dialog, &ChooseSyncDialog::OnCloseClick);
        buttons[1]->onClick().AddListener(&dialog, &ChooseSyncDialog::OnYesClick);
        if (Button* cross = frame.closeButton()) {
          cross->onClick().AddListener(&dialog, &ChooseSyncDialog::OnCloseClick);
        }
      });
}

// --- SelectProgressDialog ------------------------------------------------------------------------

void SelectProgressDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<SelectProgressDialogContext>::SetContext(context);
  if (!selfContext) return;
  const SelectProgressDialogContext& c = *selfContext;
  if (Text* t = cloudText.get()) {
    t->SetText("Cloud\n" + Summary(c.level, c.stars, c.coins, c.hintnum, c.bighintnum));
  }
  const LevelController& levels = LevelController::Instance();
  const int local_level = levels.MaxAvailableLevel();
  if (Text* t = localText.get()) {
    t->SetText("This device\n" + Summary(local_level, UserItems::GetStars(),
                                         UserItems::GetCredits(), UserItems::GetHints(),
                                         UserItems::GetBigHints()));
  }
  Select(c.level < local_level);
  Report("show", "");
}

void SelectProgressDialog::Select(bool local) {
  localSelected = local;
  ShowSelection();
}

void SelectProgressDialog::ShowSelection() {
  // The chosen side is marked on its button; both stay tappable so the player can switch.
  auto mark = [](const Ref<Button>& button, const char* label, bool chosen) {
    if (Button* b = button.get()) {
      if (Text* text = UiKit::ButtonLabel(*b)) {
        text->SetText(chosen ? std::string("\u2022 ") + label + " \u2022" : std::string(label));
      }
    }
  };
  mark(cloudButton, "Cloud", !localSelected);
  mark(localButton, "Local", localSelected);
}

void SelectProgressDialog::OnConfirmClick() {
  if (!selfContext) return;
  Report(localSelected ? "local" : "cloud", "");
  auto option = std::make_shared<SelectProgressOptionContext>();
  option->context = selfContext;
  option->isLocal = localSelected;
  Close(true, true);
  DialogManager::ShowDialog(DialogNames::ProgressConfirmDialog, option, DialogShowMode::kStack);
}

void SelectProgressDialog::RegisterTemplate() {
  RegisterDialog<SelectProgressDialog>(
      DialogNames::SelectProgressDialog, DialogOptions::Modal("Choose a progress", false),
      [](DialogFrame& frame, SelectProgressDialog& dialog) {
        Text* cloud = frame.AddText("", TextStyle::kBody, 220);
        cloud->gameObject()->SetName("CloudProgress");
        dialog.cloudText = cloud;
        Text* local = frame.AddText("", TextStyle::kBody, 220);
        local->gameObject()->SetName("LocalProgress");
        dialog.localText = local;
        auto sides = frame.AddButtonRow(
            {{"Cloud", ButtonKind::kSecondary}, {"Local", ButtonKind::kSecondary}});
        dialog.cloudButton = sides[0];
        dialog.localButton = sides[1];
        sides[0]->onClick().AddListener(&dialog, &SelectProgressDialog::SelectCloud);
        sides[1]->onClick().AddListener(&dialog, &SelectProgressDialog::SelectLocal);
        Button* confirm = frame.AddButton("Confirm", ButtonKind::kPrimary);
        dialog.confirmButton = confirm;
        confirm->onClick().AddListener(&dialog, &SelectProgressDialog::OnConfirmClick);
      });
}

// --- ProgressConfirmDialog -----------------------------------------------------------------------

void ProgressConfirmDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<SelectProgressOptionContext>::SetContext(context);
  if (!selfContext) return;
  const bool local = selfContext->isLocal;
  std::string text = Replace(kMessage, "{0}", local ? "local" : "cloud");
  text = Replace(text, "{1}", local ? "cloud" : "local");
  if (Text* t = msg.get()) t->SetText(text);
}

void ProgressConfirmDialog::OnCancelClick() {
  auto back = selfContext ? selfContext->context : nullptr;
  Close(true, true);
  DialogManager::ShowDialog(DialogNames::SelectProgressDialog, back, DialogShowMode::kStack);
}

void ProgressConfirmDialog::OnConfirmClick() {
  std::shared_ptr<SelectProgressOptionContext> option = selfContext;
  Close(true, true);
  if (!option) return;
  const bool local = option->isLocal;
  if (auto& bridge = AppGlobals::PlatformAPI) {
    bridge->ReportEvent(SynchronizeScr::kSyncEvent, "confirm", local ? "local" : "cloud");
  }
  if (!option->context) return;
  const DialogAction& callback =
      local ? option->context->localCallback : option->context->cloudCallback;
  if (callback) callback();
}

void ProgressConfirmDialog::RegisterTemplate() {
  RegisterDialog<ProgressConfirmDialog>(
      DialogNames::ProgressConfirmDialog, DialogOptions::Modal("Confirm"),
      [](DialogFrame& frame, ProgressConfirmDialog& dialog) {
        dialog.msg = frame.AddText("", TextStyle::kBody, 160);
        auto buttons =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        dialog.noButton = buttons[0];
        dialog.yesButton = buttons[1];
        dialog.closeButton = frame.closeButton();
        buttons[0]->onClick().AddListener(&dialog, &ProgressConfirmDialog::OnCancelClick);
        buttons[1]->onClick().AddListener(&dialog, &ProgressConfirmDialog::OnConfirmClick);
        if (Button* cross = frame.closeButton()) {
          cross->onClick().AddListener(&dialog, &ProgressConfirmDialog::OnCancelClick);
        }
      });
}

}  // namespace qv
