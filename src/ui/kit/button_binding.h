#pragma once
// A button bound to one member function of its owner. The owner is held weakly, so a click that
// arrives after the owner is gone does nothing; binding again replaces the earlier action.
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

namespace qv {

template <class Owner>
void BindButton(const Ref<Button>& button, Owner* owner, void (Owner::*op)()) {
  Button* b = button.get();
  if (!b) return;
  b->onClick().RemoveAllListeners();
  const Ref<Owner> self(owner);
  b->onClick().AddListener([self, op] {
    if (Owner* o = self.get()) (o->*op)();
  });
}

inline void UnbindButton(const Ref<Button>& button) {
  if (Button* b = button.get()) b->onClick().RemoveAllListeners();
}

}  // namespace qv
