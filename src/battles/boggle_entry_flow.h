#pragma once
// The way from a "Play" button into a battle: the match dialog "MoleOnlineMatchDialog" when the
// game has it, otherwise straight into the Boggle scene with three generated opponents after a
// (guest) login.
#include <memory>
#include <string>
#include <vector>

#include "battles/match_player_info.h"
#include "core/player/play_mode.h"

namespace qv {

class SceneObject;

class BoggleEntryFlow {
 public:
  // owner: the object the login request lives with (the button's dialog or scene).
  static void StartMatch(bool isBackHome, PlayMode mode, SceneObject* owner);
  // The user (the login name, or "You") and three opponents with generated names.
  static std::vector<std::shared_ptr<MatchPlayerInfo>> GeneratedPlayers();
  static void EnterBoggle(std::vector<std::shared_ptr<MatchPlayerInfo>> players);
};

}  // namespace qv
