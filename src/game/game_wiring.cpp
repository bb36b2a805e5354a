#include "game/game_wiring.h"

#include "guides/job_list_dialog.h"
#include "guides/level_list_dialog.h"
#include "ui/kit/style.h"

namespace qv {

void InstallGameWiring() {
  // Rich text and sprite styles name the palette; it is in place before anything is drawn.
  Style::RegisterPalette();
  // The home page's job and level list dialogs.
  JobListDialog::RegisterTemplate();
  LevelListDialog::RegisterTemplate();
}

}  // namespace qv
