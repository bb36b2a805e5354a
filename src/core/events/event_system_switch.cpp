/*
 * Show and Hide act on one shared reference, and both do nothing while it resolves to no input
 * system.
 */
#include "core/events/event_system_switch.h"

#include "engine/ui/event_system.h"

namespace qv {

Ref<EventSystem> EventSystemSwitch::CurrentEventSystem;

void EventSystemSwitch::Show() {
  if (EventSystem* system = CurrentEventSystem.get()) system->SetEnabled(false);
}

void EventSystemSwitch::Hide() {
  if (EventSystem* system = CurrentEventSystem.get()) system->SetEnabled(true);
}

}  // namespace qv
