#include "core/events/event_system_only.h"

#include <cmath>

#include "core/events/event_system_switch.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/event_system.h"

namespace qv {

int EventSystemOnly::DragThresholdFor(float dpi) {
  // A screen that reports no density gets no threshold rather than a negative one.
  if (!(dpi > 0)) return 0;
  return static_cast<int>(std::ceil(dpi / 20.f));
}

void EventSystemOnly::Awake() {
  EventSystem* system = GetComponent<EventSystem>();
  EventSystemSwitch::CurrentEventSystem = Ref<EventSystem>(system);
  if (system) system->SetPixelDragThreshold(DragThresholdFor(Screen::dpi()));
  EventSystemSwitch::Hide();
  if (!gameObject()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace qv
