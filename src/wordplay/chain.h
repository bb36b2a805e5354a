#pragma once
// The link between letter boxes of the wheel, with an event dispatcher of its own ("chainBroken"
// travels on it, not on the global one).
// Minimal form for the object pools; the board completes it.
#include <memory>

#include "core/app_event_dispatcher.h"

namespace qv {

class Chain {
 public:
  // Creates the chain's own dispatcher.
  void Initialize();
  // Disposes the dispatcher and drops it.
  void Dispose();
  // nullptr before Initialize and after Dispose.
  AppEventDispatcher* EventDispatcher() const { return event_dispatcher_.get(); }

 private:
  std::unique_ptr<AppEventDispatcher> event_dispatcher_;
};

}  // namespace qv
