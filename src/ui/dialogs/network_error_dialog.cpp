/*
 * Shows the lost-connection notice and handles its single button. ShowDialog records in the
 * context whether the player goes home, and OnCloseClicked reads that flag back to choose between
 * a scene change and a plain close. The template's builder connects the button to OnCloseClicked,
 * so both outcomes pass through the same time scale reset and closing sound.
 */
#include "ui/dialogs/network_error_dialog.h"

#include <memory>

#include "core/scenes/scene_navigator.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"

namespace qv {
void NetworkErrorDialog::ShowDialog(bool isBackHome) {
  auto context = std::make_shared<NetworkErrorDialogContext>();
  context->IsBackHome = isBackHome;
  DialogManager::ShowDialog("NetworkErrorDialog", context, DialogShowMode::kToast);
}

void NetworkErrorDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<NetworkErrorDialogContext>::SetContext(context);
  SoundHelper::Open();
}

void NetworkErrorDialog::OnCloseClicked() {
  Time::SetTimeScale(1);
  SoundHelper::Close();
  // Without a context the notice simply closes, the same as with the flag unset.
  if (selfContext && selfContext->IsBackHome) {
    SceneNavigator::GotoHomeScene(true);
    return;
  }
  Close(true, true);
}

void NetworkErrorDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("No connection", false);
  RegisterDialog<NetworkErrorDialog>(
      "NetworkErrorDialog", options, [](DialogFrame& frame, NetworkErrorDialog& dialog) {
        frame.AddText("Please check your network connection and try again.");
        Button* ok = frame.AddButton("OK");
        ok->onClick().AddListener(&dialog, &NetworkErrorDialog::OnCloseClicked);
        dialog.okButton = ok;
      });
}

}  // namespace qv
