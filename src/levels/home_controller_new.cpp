#include "levels/home_controller_new.h"

#include "core/application_start.h"
#include "engine/button.h"
#include "services/behavior_log.h"

namespace qv {

void HomeControllerNew::WillLoad() {
  if (onWillLoad) onWillLoad();
  // Launch links and activity links are checked every time home comes up.
  ApplicationStart* start = ApplicationStart::Instance();
  if (!start) return;
  if (start->CheckActFromDPL()) {
    BehaviorLog::recordUserBehavior("dpl_horoscope", std::string_view{});
    // The constellation popup arrives with the timed events.
  }
  start->TryCheck();
}

void HomeControllerNew::Initialize() {
  if (Button* button = playButton.get()) {
    button->onClick().AddListener(this, &HomeControllerNew::OnPlayClicked);
  }
}

void HomeControllerNew::Deinitialize() {
  if (Button* button = playButton.get()) {
    button->onClick().RemoveListener(this, &HomeControllerNew::OnPlayClicked);
  }
}

}  // namespace qv
