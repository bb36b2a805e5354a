#pragma once
// What the tutorials, the activities and the titles ask of the layers above them (the player
// records, the events). The game's start-up installs these (src/game/wiring/guides.cpp); each
// fallback is the answer until then.
#include <memory>
#include <string>

#include "engine/util/port.h"

namespace qv {
class ActivityDetail;
}

namespace qv::guides {

struct Ports {
  Port<bool()> isFirstLaunch{"guides.isFirstLaunch", [] { return true; }};
  // Whether the bomb is still locked for the player.
  Port<bool()> isBombLocked{"guides.isBombLocked", [] { return true; }};
  // Credits a level's stars to the player (and so to the titles).
  Port<void(int stars)> creditStars{"guides.creditStars"};
  // A constellation activity has started: its hearts are refilled.
  Port<void()> refillConstellationHearts{"guides.refillConstellationHearts"};
  // The drift bottle event's pop-up on the given page: binds the event and opens its guide.
  Port<void(std::shared_ptr<ActivityDetail> record, std::string page)> popupDriftBottle{
      "guides.popupDriftBottle"};
};

Ports& ports();

}  // namespace qv::guides
