#pragma once
// Base of every behaviour attached to a scene object.
//
// Life cycle (the engine calls these; override what you need):
//  - Awake: once, when the component first exists on an active object. Outside a BuildScope that is
//    inside AddComponent (before it returns); inside one (scene and template builders, Instantiate)
//    it is when the scope closes, after the whole tree exists. On an inactive object Awake waits
//    for the first activation.
//  - OnEnable / OnDisable: each time the component becomes active-and-enabled or stops being so
//    (own enabled flag, object or parent activation, destruction).
//  - Start: once, before the component's first FixedUpdate/Update.
//  - FixedUpdate, Update, LateUpdate: per frame while active and enabled (see Engine::Step).
//  - OnDestroy: once, before the component is freed, if Awake ran.
//  - OnApplicationPause / OnApplicationQuit: broadcast by the shell through Engine.
// Exceptions thrown from a hook are caught and logged by the engine.
//
// Clone (Instantiate): the engine calls the virtual Clone(). Override it, usually as
// `return CloneByCopy(*this);`, to copy state; without an override the clone is a freshly
// default-constructed component of the same type (or is left out, with a log line, when the type
// has no default constructor). After the whole tree is cloned, OnCloned lets a component re-point
// Refs that referred into the original tree.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/task.h"

namespace qv {

class SceneObject;
class Transform;
class CloneMap;

class Component : public RefTarget {
 public:
  Component() = default;
  ~Component() override;
  Component& operator=(const Component&) = delete;

  SceneObject* gameObject() const { return owner_; }
  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake, and the object is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Destroy() was called and the component goes at the end of the frame.
  bool IsDestroyPending() const { return destroy_pending_; }

  // Queries on the owning object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;

  // Tasks hosted by this component (see task.h).
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();

  // Copy of this component for Instantiate; nullptr leaves it out of the clone.
  virtual std::unique_ptr<Component> Clone() const;
  virtual void OnCloned(const CloneMap& /*map*/) {}

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // The object's parent changed / its list of children changed (added, removed, reordered).
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}

 protected:
  // For clones: copies the enabled flag and nothing of the identity or life-cycle state.
  Component(const Component& other);

  template <class T>
  static std::unique_ptr<Component> CloneByCopy(const T& self) {
    return std::make_unique<T>(self);
  }

 private:
  friend class SceneObject;
  friend class Kernel;
  friend struct UiKind;
  using DefaultFactory = std::unique_ptr<Component> (*)();

  SceneObject* owner_ = nullptr;
  DefaultFactory default_factory_ = nullptr;
  int registry_index_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_notified_ = false;  // OnEnable ran and OnDisable is owed
  bool in_build_ = false;         // added inside a BuildScope, waking when it closes
  bool destroy_pending_ = false;
  bool destroyed_ = false;    // OnDestroy ran (or was skipped); about to be freed
  bool hosts_tasks_ = false;  // a task was started on it at some point
  // The UI roles of the dynamic type, found on first use (ui_component_kinds.cpp).
  mutable const void* ui_kind_ = nullptr;
};

}  // namespace qv

// The template members above are defined at the end of scene_object.h.
#include "engine/scene/scene_object.h"
