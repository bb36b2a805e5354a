/*
 * Records a host's weak references together with its stop epoch, then compares that epoch with the
 * current one to tell whether the host was ever deactivated since. A token built from null behaves
 * like an empty one.
 */
#include "engine/scene/host_token.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace qv {

HostToken::HostToken(const SceneObject* host) {
  if (!host) return;
  has_host_ = true;
  object_ = Ref<SceneObject>(const_cast<SceneObject*>(host));
  epoch_ = host->stop_epoch();
}

HostToken::HostToken(const Component* host) {
  if (!host) return;
  has_host_ = true;
  has_component_ = true;
  component_ = Ref<Component>(const_cast<Component*>(host));
  if (SceneObject* o = host->gameObject()) {
    object_ = Ref<SceneObject>(o);
    epoch_ = o->stop_epoch();
  }
}

bool HostToken::alive() const {
  if (!has_host_) return true;
  if (has_component_ && !component_.alive()) return false;
  return object_.alive();
}

bool HostToken::stopped() const {
  if (!has_host_) return false;
  if (!alive()) return true;
  // Taken at epoch 4, a token stays stopped after off and on again, since the epoch is then 5.
  return object_->stop_epoch() != epoch_;
}

bool HostToken::active() const {
  if (!has_host_) return true;
  return !stopped() && object_->activeInHierarchy();
}

SceneObject* HostToken::object() const { return object_.get(); }

}  // namespace qv
