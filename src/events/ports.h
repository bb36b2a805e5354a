#pragma once
// What the timed events ask of the layers above them (the activity scheduler's gates, the
// guides). The game's start-up installs these (src/game/wiring/events.cpp); each fallback is the
// answer until then.
#include <memory>
#include <string>

#include "engine/util/port.h"

namespace qv {
class ActivityDetail;
class Button;
class SceneObject;
}  // namespace qv

namespace qv::events {

struct Ports {
  // The daily challenge's activity gate at this level.
  Port<bool(int level)> isDailyChallengeEnabled{"events.isDailyChallengeEnabled"};
  // An extra word found in the daily challenge, for the player's records.
  Port<void()> recordDailyChallengeExtraWord{"events.recordDailyChallengeExtraWord"};
  // The look for a guide once the challenge's level has loaded.
  Port<void()> triggerGuide{"events.triggerGuide"};
  // The level feedback button on a challenge page, without a click handler (none until then).
  Port<Button*(SceneObject* page)> buildPreferButton{"events.buildPreferButton"};
  // The wheel game's matchmaking: isBackHome leads home when the player backs out; `from` names
  // where the match was started (nothing until installed).
  Port<void(bool isBackHome, std::string from)> openWheelMatch{"events.openWheelMatch"};

  // The wheel event's running battle activity (none until the scheduler answers).
  Port<std::shared_ptr<ActivityDetail>()> currentBattleActivity{
      "events.currentBattleActivity", [] { return std::shared_ptr<ActivityDetail>(); }};
  // The current collection activity (started by level when none runs), of whatever sub type.
  Port<std::shared_ptr<ActivityDetail>()> currentCollectionActivity{
      "events.currentCollectionActivity"};
  // The activity pop-up's record of an activity dialog shown now.
  Port<void()> recordActivityPopupTime{"events.recordActivityPopupTime"};
};

Ports& ports();

}  // namespace qv::events
