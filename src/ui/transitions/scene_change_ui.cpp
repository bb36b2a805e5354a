/*
 * Fills the hooks of the scenes controller and the controller base with lambdas that call the
 * dialog manager and the sound helper. The hooks are assigned, not added to, so installing again
 * replaces them. They must be installed before the first scene change or back key that relies on
 * them.
 */
#include "ui/transitions/scene_change_ui.h"

#include "core/scenes/base_controller.h"
#include "core/scenes/scenes_controller.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {

void InstallSceneChangeUi() {
  ScenesController::hooks.clearDialogs = [] { DialogManager::Clear(); };
  ScenesController::hooks.fadeMusicOut = [] { SoundHelper::BackgroundMusicFadeDown(0); };
  BaseController::escapeHooks.dialogsTakeEscape = [] {
    return DialogManager::ProcessEscapeRequest();
  };
  BaseController::escapeHooks.openQuitDialog = [] {
    DialogManager::ShowDialog(DialogNames::QuitDialog, nullptr, DialogShowMode::kStack);
  };
}

}  // namespace qv
