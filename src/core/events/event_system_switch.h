#pragma once
// The UI input system the guides switch off while they run: Show blocks input, Hide lets it
// through again.
#include "engine/scene/ref.h"

namespace qv {

class EventSystem;

class EventSystemSwitch {
 public:
  static Ref<EventSystem> CurrentEventSystem;

  static void Show();
  static void Hide();
};

}  // namespace qv
