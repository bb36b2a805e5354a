#include "ui/dialogs/network_error_dialog.h"

#include <memory>
#include <utility>

#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"

namespace qv {
namespace {

std::function<void()>& GoHome() {
  static std::function<void()> go_home;
  return go_home;
}

}  // namespace

void NetworkErrorDialog::ShowDialog(bool isBackHome) {
  auto context = std::make_shared<NetworkErrorDialogContext>();
  context->IsBackHome = isBackHome;
  DialogManager::ShowDialog("NetworkErrorDialog", context, DialogShowMode::kToast);
}

void NetworkErrorDialog::SetGoHome(std::function<void()> goHome) { GoHome() = std::move(goHome); }

void NetworkErrorDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<NetworkErrorDialogContext>::SetContext(context);
  SoundHelper::Open();
}

void NetworkErrorDialog::OnCloseClicked() {
  Time::SetTimeScale(1);
  SoundHelper::Close();
  if (selfContext && selfContext->IsBackHome) {
    if (std::function<void()> go_home = GoHome()) {
      go_home();
      return;
    }
    Log::Warning("network error notice: no way home installed; closing instead");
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
