#pragma once
// The quit confirmation the back key opens when no dialog is open: "No" and the cross close it,
// "Yes" ends the game (after uploading a Facebook player's progress).
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;

class QuitDialog : public DialogBaseT<DialogContextBase> {
 public:
  // How long "Yes" waits for a Facebook player's progress upload before the game ends anyway.
  static constexpr float kUploadWaitSeconds = 3.0f;

  Ref<Button> closeButton;
  Ref<Button> noButton;
  Ref<Button> yesButton;

  void OnCloseClicked() { Close(true, true); }
  void OnNoClicked() { Close(true, true); }
  void OnYesClicked();

  // The view shrinks to nothing while it fades, ignoring the time scale.
  Sequence GetHideAnimation() override;

  // Registers "Dialogs/QuitDialog".
  static void RegisterTemplate();
};

}  // namespace qv
