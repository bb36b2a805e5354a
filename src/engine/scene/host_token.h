#pragma once
// Liveness test for work hosted on an object (delays, tweens linked to an owner, tasks).
//
// A token taken from an object or component reads "stopped" once the host is destroyed or once the
// object has stopped being active in the hierarchy after the token was taken (re-activating does
// not revive it). Disabling a component does not stop it. Check it each frame before running hosted
// work, and drop the work without its completion callbacks when stopped.
#include <cstdint>

#include "engine/scene/ref.h"

namespace qv {

class SceneObject;
class Component;

class HostToken {
 public:
  HostToken() = default;  // no host: never stops
  explicit HostToken(const SceneObject* host);
  explicit HostToken(const Component* host);

  bool empty() const { return !has_host_; }
  // The host object (and component) still exist.
  bool alive() const;
  bool stopped() const;
  // Not stopped and the object is active in the hierarchy right now.
  bool active() const;
  SceneObject* object() const;

 private:
  Ref<SceneObject> object_;
  Ref<Component> component_;
  uint32_t epoch_ = 0;
  bool has_host_ = false;
  bool has_component_ = false;
};

}  // namespace qv
