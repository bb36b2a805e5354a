/*
 * Taps and calls from code share one path: Press checks the widget's state, then the virtual
 * OnClick invokes the listeners.
 */
#include "engine/ui/button.h"

#include "engine/scene/clone_map.h"

namespace qv {

void Button::Press() {
  if (!isActiveAndEnabled() || IsDestroyPending() || !IsInteractable()) return;
  OnClick();
}

void Button::OnPointerClick(PointerEventData& /*data*/) { Press(); }

void Button::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  on_click_.Remap(map);
}

void Button::OnClick() { on_click_.Invoke(); }

}  // namespace qv
