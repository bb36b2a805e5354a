#pragma once
// What the club asks of the layers above it (the player records). The game's start-up installs
// these (src/game/wiring/minigames.cpp); each fallback is the answer until then.
#include <string_view>

#include "engine/util/port.h"

namespace qv::minigames {

struct Ports {
  // The one-time mode guides of the player records, by guide name ("mole", "nail", "tooth").
  Port<bool(std::string_view name)> isModeGuideShown{"minigames.isModeGuideShown",
                                                     [](std::string_view) { return true; }};
  Port<void(std::string_view name)> recordModeGuideShown{"minigames.recordModeGuideShown"};
};

Ports& ports();

}  // namespace qv::minigames
