#pragma once
// Opening the online whac-a-mole matchmaking dialog. The dialog itself comes with the battles;
// this is the door the navigator and the club use.
#include <functional>

#include "core/player/play_mode.h"

namespace qv {

class MoleOnlineMatchDialog {
 public:
  static constexpr const char* kName = "MoleOnlineMatchDialog";

  // Stacks "MoleOnlineMatchDialog" for the mode; cancelAction runs if the player backs out, and
  // isBackHome tells the dialog where that leads.
  static void ShowDialog(bool isBackHome, PlayMode mode, std::function<void()> cancelAction);
};

}  // namespace qv
