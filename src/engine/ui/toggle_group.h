#pragma once
// Keeps at most one of its toggles on. Toggles join with Toggle::SetGroup and count while they are
// active and enabled. Without allowSwitchOff one toggle is always on: when none is, the first one
// that joined is switched on (at the group's start and whenever it is enabled).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allow_switch_off_; }
  void SetAllowSwitchOff(bool on) { allow_switch_off_ = on; }

  bool AnyTogglesOn() const;
  // The toggles that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  // Switches every toggle off, even without allowSwitchOff.
  void SetAllTogglesOff(bool notify = true);
  // `toggle` went on: the others go off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  void EnsureValidState();

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  int toggleCount() const;

  void OnEnable() override;
  void Start() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  std::vector<Toggle*> Members() const;

  bool allow_switch_off_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace qv
