/*
 * Hands the club's five dialog templates and then its six game scenes to their own static
 * registration methods, in one straight pass that keeps no state here. A further game or dialog
 * joins the start-up by one more call.
 */
#include "minigames/club_install.h"

#include "minigames/find_words.h"
#include "minigames/mode_dialogs.h"
#include "minigames/nail_it.h"
#include "minigames/pic2word.h"
#include "minigames/tooth_controller.h"
#include "minigames/vantor.h"
#include "minigames/whac_a_mole.h"

namespace qv {

void ClubInstall::RegisterAll() {
  WordClubDialog::RegisterTemplate();
  ModePauseDialog::RegisterTemplate();
  ModeContinueDialog::RegisterTemplate();
  TimeLimitedRewardDialog::RegisterTemplate();
  ModeGuideDialog::RegisterTemplate();
  WhacAMoleController::RegisterScene();
  NailItController::RegisterScene();
  Pic2WordController::RegisterScene();
  VantorModeController::RegisterScene();
  FindWordController::RegisterScene();
  ToothLevelController::RegisterScene();
}

}  // namespace qv
