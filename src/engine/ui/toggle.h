#pragma once
// An on/off widget: a tap flips isOn (while interactable) and runs onValueChanged(isOn). Its
// `graphic` (the check mark) is shown while it is on. In a ToggleGroup at most one toggle is on;
// when the group does not allow switching off, tapping the one that is on keeps it on.
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return is_on_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  // Leaves the old group and joins the new one (nullptr: none).
  void SetGroup(ToggleGroup* group);

  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);

  UiEvent<bool>& onValueChanged() { return on_value_changed_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool is_on_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  UiEvent<bool> on_value_changed_;
};

}  // namespace qv
