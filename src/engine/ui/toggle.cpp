/*
 * Keeps a toggle's state, graphic and group in step. Changes of state pass through Set, which lets
 * an active group overrule a switch-off and turns the other members off before this toggle's own
 * graphic and listeners follow. OnDisable leaves the group but keeps group_, so OnEnable can
 * rejoin it.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/clone_map.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace qv {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get(); old && old != group) old->UnregisterToggle(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    // Registering comes first: a member told to go off checks AnyTogglesOn and, unless this toggle
    // is listed, may refuse and stay on.
    group->RegisterToggle(this);
    if (is_on_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Set(!is_on_, true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (is_on_) g->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  group_ = map.Map(group_);
  graphic_ = map.Map(graphic_);
  on_value_changed_.Remap(map);
}

void Toggle::Set(bool on, bool notify) {
  bool before = is_on_;
  // Stored before the group is asked, so AnyTogglesOn sees the new state. Tapping B while A is on
  // puts B on first, which lets A go off.
  is_on_ = on;
  ToggleGroup* g = group_.get();
  if (g && isActiveAndEnabled() && g->isActiveAndEnabled()) {
    // In a group that must keep one on, the last one on cannot be switched off.
    if (is_on_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      is_on_ = true;
      if (!before) g->NotifyToggleOn(this, notify);
    }
  }
  // A refused switch-off ends here, with no listener run.
  if (is_on_ == before) return;
  ShowGraphic();
  if (notify) on_value_changed_.Invoke(is_on_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(is_on_);
}

}  // namespace qv
