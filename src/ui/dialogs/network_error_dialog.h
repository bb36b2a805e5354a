#pragma once
// The network failure notice, shown over whatever is open. Its button puts the game's time scale
// back to 1 and either closes the notice or, when asked, takes the player home (the scene change
// then clears the dialog). The back key leaves it alone.
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_common.h"

namespace qv {

class Button;

class NetworkErrorDialog : public DialogBaseT<NetworkErrorDialogContext> {
 public:
  bool hasNetwork = false;
  Ref<Button> okButton;

  // Opens "NetworkErrorDialog" in toast mode.
  static void ShowDialog(bool isBackHome);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void OnCloseClicked();

  static void RegisterTemplate();
};

}  // namespace qv
