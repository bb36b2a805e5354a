#pragma once
// What the UI kit and framework ask of the layers above them. Each port gives its fallback until
// src/game/wiring/ui.cpp installs the real answer at start-up.
#include <functional>
#include <string>
#include <vector>

#include "engine/util/port.h"

namespace qv::ui {

struct Ports {
  // Starts the progress upload that must go up before the game ends and answers true, calling
  // `done` when it has; false when there is nothing to upload, and "Yes" quits at once.
  Port<bool(std::function<void()> done)> uploadBeforeQuit{
      "ui.uploadBeforeQuit", [](std::function<void()>) { return false; }};

  // The wheel event, for the test configuration dialog: the topics of its level table, choosing
  // one, and replacing the mission by kind.
  Port<std::vector<std::string>()> topicNames{"ui.topicNames",
                                              [] { return std::vector<std::string>(); }};
  Port<void(const std::string& topic)> setTopic{"ui.setTopic"};
  Port<void(const std::string& kind)> replaceMission{"ui.replaceMission"};
};

Ports& ports();

}  // namespace qv::ui
