#pragma once
// A letter box of the letter wheel, handed out by the board's pools.
// Minimal form for the object pools; the board completes it.
#include <memory>

#include "core/app_event.h"
#include "engine/scene/component.h"

namespace qv {

class Chain;

class LetterBox : public Component {
 public:
  // The chain this box belongs to, if any.
  std::shared_ptr<Chain> chain;

  // Stops listening to "gameIsReady" and, with a chain, to the chain's "chainBroken", and disposes
  // the chain.
  void Dispose();

  void OnGameIsReady(AppEventBase& event);
  void OnChainBroken(AppEvent<bool>& event);
};

}  // namespace qv
