#pragma once
// A clickable widget: a tap that starts and ends on it (without turning into a drag) runs the
// onClick listeners once, while the button is interactable and its canvas groups allow it.
// Subclasses (animated buttons) override OnClick to add their effect around the listeners.
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<>& onClick() { return on_click_; }

  // Clicks from code (automation, keyboard shortcuts): same rules as a tap.
  void Press();

  void OnPointerClick(PointerEventData& data) override;
  void OnCloned(const CloneMap& map) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  // Runs the listeners; called once a tap or Press passed the rules.
  virtual void OnClick();

 private:
  UiEvent<> on_click_;
};

}  // namespace qv
