#pragma once
// Typed notification channels with one to four arguments (the wheel game, the wheel match's
// account record, the wallpaper manager). Listeners run in the order they were added, exactly as
// with the engine's UI events; a WheelEvent only gives the channel its own type.
//
//   WheelEvent<std::string, int> onScore;
//   onScore.AddListener([](const std::string& who, int points) { ... });
//   onScore.Invoke("robot", 30);
#include "engine/ui/ui_event.h"

namespace qv {

template <class... Args>
class WheelEvent : public UiEvent<Args...> {
  static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4,
                "a WheelEvent carries one to four arguments");
};

}  // namespace qv
