/*
 * Enforces the one-on rule over a list of toggles that register themselves. Members are changed
 * through Toggle::Set, which calls back into AnyTogglesOn and NotifyToggleOn, so order matters: a
 * toggle is registered and already on before the others are told to go off.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace qv {

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const auto& ref : toggles_) {
    if (Toggle* t = ref.get()) out.push_back(t);
  }
  return out;
}

int ToggleGroup::toggleCount() const { return static_cast<int>(Members().size()); }

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members()) {
    if (t->isOn()) out.push_back(t);
  }
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : Members()) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allow_switch_off_;
  // Raised during the loop, since Toggle::Set would otherwise refuse to switch off the last one
  // on.
  allow_switch_off_ = true;
  for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
    if (Toggle* t = ref.get()) t->Set(false, notify);
  }
  allow_switch_off_ = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Loops over a copy because Set runs listeners, which may register or unregister toggles and so
  // change toggles_.
  for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = ref.get();
    if (t && t != toggle) t->Set(false, notify);
  }
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = Members();
  if (!allow_switch_off_ && !AnyTogglesOn() && !members.empty()) {
    members.front()->SetIsOn(true);
    NotifyToggleOn(members.front());
  }
  // Read afresh, as listeners run above may have changed states. With B and C on among A, B and C,
  // B stays on.
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.alive(); });
  for (const auto& ref : toggles_) {
    // Registering again keeps the toggle's first place in the order.
    if (ref.get() == toggle) return;
  }
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_,
                [toggle](const Ref<Toggle>& r) { return !r.alive() || r.get() == toggle; });
}

void ToggleGroup::OnEnable() { EnsureValidState(); }
void ToggleGroup::Start() { EnsureValidState(); }

std::unique_ptr<Component> ToggleGroup::Clone() const {
  // Members join the copy as the copied toggles are enabled.
  auto copy = std::unique_ptr<ToggleGroup>(new ToggleGroup(*this));
  // With the list kept, the copy would switch the source's toggles off.
  copy->toggles_.clear();
  return copy;
}

}  // namespace qv
