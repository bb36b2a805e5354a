/*
 * Holds the parts of a component that need the kernel or the owning object. Enabling, tasks and
 * unregistration are passed to Kernel, which keeps the registry and runs the hooks, while the
 * flags on the component decide whether a hook is due. Cloning falls back to a default instance,
 * or to nothing, when a type has no override.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/scene/kernel.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/log.h"

namespace qv {
namespace {
std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call.
  std::free(demangled);
  return out;
}
}  // namespace

// Owner, registry index and life-cycle flags keep their defaults, so a copy starts unattached and
// unregistered.
Component::Component(const Component& other)
    : RefTarget(other), default_factory_(other.default_factory_), enabled_(other.enabled_) {}

Component::~Component() { Kernel::Get().UnregisterComponent(this); }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  PictureEpoch::Bump();
  CanvasGroup::Invalidate();  // when this is a group, what the widgets under it allow changes
  // Before waking, or inside a build, only the flag is stored; WakeComponent reads it later.
  if (!owner_ || in_build_ || destroyed_ || !awoken_ || owner_->destroying_) return;
  Kernel& k = Kernel::Get();
  if (enabled) {
    if (owner_->activeInHierarchy() && !enable_notified_) k.NotifyEnable(this);
  } else {
    k.NotifyDisable(this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
  return Kernel::Get().StartTask(this, std::move(task));
}
void Component::StopTask(TaskHandle handle) { Kernel::Get().StopTask(handle.id()); }
void Component::StopAllTasks() { Kernel::Get().StopAllTasks(this); }

std::unique_ptr<Component> Component::Clone() const {
  if (default_factory_) {
    Log::Once("clone-default:" + TypeName(*this),
              TypeName(*this) + " has no Clone(); its copies start from a default instance");
    return default_factory_();
  }
  Log::Once("clone-none:" + TypeName(*this),
            TypeName(*this) + " cannot be cloned; left out of the copy");
  return nullptr;
}

}  // namespace qv
