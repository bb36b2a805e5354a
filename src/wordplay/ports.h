#pragma once
// What the word-play engine asks of the layers above it. Each port gives its fallback until
// src/game/wiring/wordplay.cpp installs the real answer at start-up.
#include <string>

#include "engine/util/port.h"

namespace qv::wordplay {

struct Ports {
  // The player's records the board keeps up: the wrong words since the last found answer, and
  // the hint lock.
  Port<void()> addWordError{"wordplay.addWordError"};
  Port<int()> wordErrors{"wordplay.wordErrors", [] { return 0; }};
  Port<void()> resetWordErrors{"wordplay.resetWordErrors"};
  Port<bool()> isHintLocked{"wordplay.isHintLocked", [] { return false; }};

  // A found word has been revealed on the board (a stage the tutorials check).
  Port<void()> matchAnswerFinished{"wordplay.matchAnswerFinished"};
  // The HUD's "hammer hint complete" step.
  Port<void()> hammerHintComplete{"wordplay.hammerHintComplete"};

  // Whether a tutorial (by key) is done; without a tutorial engine every one counts as done.
  Port<bool(const std::string& key)> isGuideCompleted{"wordplay.isGuideCompleted",
                                                      [](const std::string&) { return true; }};
  // A tutorial stage the wheel reached (the stage's number), answering whether a tutorial took
  // it. The useless letters wait for the tutorial that took their stage; one that did not start
  // leaves the wheel to deal them at once.
  Port<bool(int stage)> guideStage{"wordplay.guideStage", [](int) { return true; }};
};

Ports& ports();

}  // namespace qv::wordplay
