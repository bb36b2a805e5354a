#pragma once
// A node of the scene tree: name, tag, active flag, transform, ordered children and components.
//
// Objects are created with SceneObject::Create (plain Transform) or CreateWith<RectTransform>; a
// root object goes into the active scene, a child into its parent's scene. The scene owns its root
// objects, each object owns its children and components; everybody else keeps Ref<SceneObject> /
// Ref<Component>. Child order is draw order.
//
// Destroy() is deferred to the end of the frame (the object still answers until then);
// DestroyImmediate() tears it down at once. Either way OnDisable/OnDestroy run, and the tasks
// hosted on the object's components stop without completing.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace qv {

class Scene;

class SceneObject final : public RefTarget {
 public:
  using TransformFactory = std::unique_ptr<Transform> (*)(SceneObject&);

  // A new active object with a plain Transform, under `parent` or as a root of the active scene.
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // The same with a Transform subclass, e.g. CreateWith<RectTransform>("Panel", canvas).
  template <class TransformT>
  static SceneObject* CreateWith(std::string name, SceneObject* parent = nullptr) {
    return CreateWithFactory(std::move(name), parent,
                             [](SceneObject& o) -> std::unique_ptr<Transform> {
                               return std::make_unique<TransformT>(o);
                             });
  }
  static SceneObject* CreateWithFactory(std::string name, SceneObject* parent,
                                        TransformFactory factory);

  // Deep copy of `original` (children, components, transform kind, active flags, names) placed
  // under `parent` (or as a root of the active scene) with the original's local position, rotation
  // and scale. Awake/OnEnable of the copies run after the whole copy exists, before this returns.
  static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  // A copy of a live object as it stands now, for effects that show the old state while the
  // original moves on (a board sliding out while the same board deals its next round). Like
  // Instantiate, but placed beside the original (same parent, the next sibling, same local
  // position), and the copies of components that have already started do not start again: a
  // Start that sets up first-frame state would otherwise wipe the state that was copied.
  static SceneObject* CloneLive(const SceneObject& original);

  // The first active object with this name in the loaded scenes (active scene first, then the
  // persistent one). A name with '/' is a path from a root object ("Canvas/Panel/Close").
  static SceneObject* Find(std::string_view name_or_path);

  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  static void DestroyImmediate(SceneObject* object);
  static void DestroyImmediate(Component* component);

  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  bool IsDestroyPending() const { return destroy_pending_; }
  // Bumped each time the object stops being active in the hierarchy and when it is destroyed;
  // HostToken compares it to learn that hosted work must stop.
  uint32_t stop_epoch() const { return stop_epoch_; }

  // The scene holding this object's root.
  Scene* scene() const;

  Transform& transform() const { return *transform_; }
  template <class TransformT>
  TransformT* transform_as() const {
    return dynamic_cast<TransformT*>(transform_.get());
  }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  SceneObject* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;
  // A snapshot of the children, safe to iterate while the tree changes.
  std::vector<SceneObject*> Children() const;
  // Direct child by name (active or not).
  SceneObject* FindChild(std::string_view name) const;
  // Descendant by relative path "a/b/c" (active or not).
  SceneObject* FindPath(std::string_view path) const;
  // 0 = this object, 1 = parent, 2 = grandparent...; nullptr past the root.
  SceneObject* Ancestor(int n) const;
  bool IsChildOf(const SceneObject* ancestor) const;  // true for the object itself too
  // Moves this object under `parent` (nullptr: a root of its current scene), as the last child.
  // With world_position_stays the world position, Z rotation and scale are kept.
  void SetParent(SceneObject* parent, bool world_position_stays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // These include the object itself; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const;
  // Deferred destroy of one component (same as Destroy(component)).
  void RemoveComponent(Component* component) { Destroy(component); }

  // Named messages (see message_registry.h); the number of receivers called.
  int SendMessage(std::string_view name, const std::any& arg = {});
  int BroadcastMessage(std::string_view name, const std::any& arg = {});

 private:
  static SceneObject* InstantiateImpl(const SceneObject& original, SceneObject* parent,
                                      bool keepStarted);

  friend class Kernel;
  friend class Scene;
  friend class Component;
  SceneObject(std::string name, TransformFactory factory);
  Component* AttachComponent(std::unique_ptr<Component> component);
  std::vector<std::unique_ptr<SceneObject>>& Siblings();
  void NotifyChildrenChanged();
  void NotifyParentChanged(SceneObject* old_parent);
  template <class T, class F>
  static bool CollectInChildren(const SceneObject* object, bool include_inactive, F&& out);

  std::string name_;
  std::string tag_ = "Untagged";
  TransformFactory transform_factory_;
  std::unique_ptr<Transform> transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on root objects only
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t stop_epoch_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool destroying_ = false;  // tear-down hooks have run or are running
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  if constexpr (std::is_default_constructible_v<T>) {
    static_cast<Component*>(component.get())->default_factory_ =
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }
  T* raw = component.get();
  Ref<T> ref(raw);
  AttachComponent(std::move(component));
  return ref.get();  // Awake may have destroyed it at once
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (T* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool include_inactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!include_inactive && !o->active_in_hierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T, class F>
bool SceneObject::CollectInChildren(const SceneObject* object, bool include_inactive, F&& out) {
  if (!include_inactive && !object->active_in_hierarchy_) return true;
  for (const auto& c : object->components_) {
    if (T* t = dynamic_cast<T*>(c.get())) {
      if (!out(t)) return false;
    }
  }
  for (const auto& child : object->children_) {
    if (!CollectInChildren<T>(child.get(), include_inactive, out)) return false;
  }
  return true;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool include_inactive) const {
  T* found = nullptr;
  CollectInChildren<T>(this, include_inactive, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(this, include_inactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

// Component's forwarding templates, here because they need SceneObject complete.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool include_inactive) const {
  return owner_->GetComponentInParent<T>(include_inactive);
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return owner_->GetComponentInChildren<T>(include_inactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool include_inactive) const {
  return owner_->GetComponentsInChildren<T>(include_inactive);
}

}  // namespace qv
