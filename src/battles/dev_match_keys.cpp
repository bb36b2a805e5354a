/*
 * Checks the keyboard on each update and opens the match dialog of the first key found pressed.
 */
#include "battles/dev_match_keys.h"

#include "battles/mole_online_match_dialog.h"
#include "battles/wheel_match_dialog.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/util/dev_flags.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv {

void DevMatchKeys::Update() {
  if (!DevFlags::devKeys() || DialogManager::IsHasDialogShowing()) return;
  if (Input::GetKeyDown("w")) {
    WheelMatchDialog::ShowDialog(false, SceneManager::ActiveSceneName());
  } else if (Input::GetKeyDown("m")) {
    // With false for isBackHome, leaving the match closes the dialog instead of loading the home
    // scene.
    MoleOnlineMatchDialog::ShowDialog(false, PlayMode::Mole, nullptr);
  } else if (Input::GetKeyDown("b")) {
    MoleOnlineMatchDialog::ShowDialog(false, PlayMode::Boggle, nullptr);
  }
}

}  // namespace qv
