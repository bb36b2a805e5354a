/*
 * Registers the wheel event's dialog templates and, in a separate call, gives the wheel manager's
 * singleton the object that hosts its requests.
 */
#include "game/wheel_event_wiring.h"

#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_dialogs.h"
#include "events/wheel/wheel_info_dialog.h"
#include "events/wheel/wheel_solved_transition.h"

namespace qv {

void WheelEventWiring::RegisterTemplates() {
  RegisterWheelDialogs();
  WheelEventInfoDialog::RegisterTemplate();
  SolvedTransitionDialog::RegisterTemplate();
}

void WheelEventWiring::AttachHost(SceneObject* host) {
  WheelManager::Instance().SetRequestHost(host);
}

}  // namespace qv
