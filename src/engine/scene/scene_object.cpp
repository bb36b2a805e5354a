/*
 * Implements the object tree: creating, cloning, finding, activating, reordering and moving
 * objects. An object is owned by a unique_ptr in its parent's children_ or, for a root, in its
 * scene's roots_; only a root has scene_ set, and the others reach their scene through root().
 * Changes in the tree call back into transforms and components, whose code may destroy objects, so
 * component lists are walked through weak Refs. Destruction and the updating of active state are
 * left to the Kernel.
 */
#include "engine/scene/scene_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/scene/build_scope.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/kernel.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/util/log.h"

namespace qv {
namespace {

std::unique_ptr<Transform> MakePlainTransform(SceneObject& o) {
  return std::make_unique<Transform>(o);
}

std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // The buffer comes from malloc, hence the free below. On failure the result is null, which free
  // accepts, and the mangled name is used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return out;
}

SceneObject* FindActiveByName(SceneObject* o, std::string_view name) {
  // An inactive object hides its whole branch from the search. Otherwise the walk is depth first,
  // with a parent tried before its children.
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name) return o;
  for (int i = 0; i < o->childCount(); ++i) {
    if (SceneObject* hit = FindActiveByName(o->GetChild(i), name)) return hit;
  }
  return nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string name, TransformFactory factory)
    : name_(std::move(name)), transform_factory_(factory ? factory : &MakePlainTransform) {
  // The factory stays stored in transform_factory_ so that a clone can be given the same kind of
  // transform.
  transform_ = transform_factory_(*this);
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  return CreateWithFactory(std::move(name), parent, &MakePlainTransform);
}

SceneObject* SceneObject::CreateWithFactory(std::string name, SceneObject* parent,
                                            TransformFactory factory) {
  Kernel& k = Kernel::Get();
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), factory));
  // Stays valid after the move below: the lists hold unique_ptrs, so the object itself keeps its
  // address even when a vector grows.
  SceneObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // An object created under an inactive parent starts out inactive in the hierarchy.
    raw->active_in_hierarchy_ = parent->active_in_hierarchy_;
    parent->children_.push_back(std::move(object));
    parent->NotifyChildrenChanged();
  } else {
    Scene& scene = k.TargetSceneForNewRoots();
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
  }
  return raw;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
  return InstantiateImpl(original, parent, false);
}

SceneObject* SceneObject::CloneLive(const SceneObject& original) {
  SceneObject* parent = original.parent_;
  SceneObject* copy = InstantiateImpl(original, parent, true);
  // Creation appends the copy, so it is then moved next to its original: with siblings A, B, C,
  // cloning A first gives A, B, C, A2 and then A, A2, B, C. The copy of a root is not moved.
  if (copy && parent) copy->SetSiblingIndex(original.GetSiblingIndex() + 1);
  return copy;
}

SceneObject* SceneObject::InstantiateImpl(const SceneObject& original, SceneObject* parent,
                                          bool keepStarted) {
  SceneObject* copy = nullptr;
  BuildScope scope;  // Awake/OnEnable of the copies once everything is wired
  CloneMap map;
  std::vector<Ref<Component>> cloned;
  auto clone_tree = [&](auto& self, const SceneObject& src,
                        SceneObject* dst_parent) -> SceneObject* {
    // Snapshot first: the copy may be going under the original itself.
    std::vector<SceneObject*> kids = src.Children();
    SceneObject* dst = CreateWithFactory(src.name_, dst_parent, src.transform_factory_);
    dst->tag_ = src.tag_;
    dst->active_self_ = src.active_self_;
    // Written straight to the fields, before any component is attached, so that attaching already
    // sees the final state. An inactive source gives an inactive copy even under an active parent.
    dst->active_in_hierarchy_ =
        src.active_self_ && (dst_parent ? dst_parent->active_in_hierarchy_ : true);
    dst->transform_->CopyFrom(*src.transform_);
    map.Add(&src, dst);
    for (const auto& c : src.components_) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> c_copy;
      try {
        c_copy = c->Clone();
      } catch (const std::exception& e) {
        Log::Error("cloning " + TypeName(*c) + " threw: " + e.what());
      }
      // A Clone that threw or returned null leaves out this one component; the rest of the branch
      // is still copied.
      if (!c_copy) continue;
      const Component& copy = *c_copy;
      const Component& original = *c;
      // The factory is passed on only when the copy has exactly the source's class. A subclass
      // that inherits Clone from its base may yield a base object, which the subclass's factory
      // would not fit.
      if (typeid(copy) == typeid(original) && !c_copy->default_factory_) {
        c_copy->default_factory_ = c->default_factory_;
      }
      // The flags must be set before AttachComponent, which reports the component to the Kernel.
      c_copy->enabled_ = c->enabled_;
      if (keepStarted) c_copy->started_ = c->started_;
      Component* attached = dst->AttachComponent(std::move(c_copy));
      map.Add(c.get(), attached);
      cloned.emplace_back(attached);
    }
    for (SceneObject* child : kids) self(self, *child, dst);
    return dst;
  };
  copy = clone_tree(clone_tree, original, parent);
  // A second pass, because the map is complete only once the whole branch exists; OnCloned can
  // then look up the copy of an object or component that was cloned after its own.
  for (auto& ref : cloned) {
    if (Component* c = ref.get()) {
      try {
        c->OnCloned(map);
      } catch (const std::exception& e) {
        Log::Error(std::string("OnCloned threw: ") + e.what());
      }
    }
  }
  Ref<SceneObject> result(copy);
  return result.get();
}

SceneObject* SceneObject::Find(std::string_view name_or_path) {
  Kernel& k = Kernel::Get();
  // The order matters for equal names: the active scene is searched before the persistent one.
  Scene* scenes[] = {&k.ActiveScene(), &k.PersistentScene()};
  if (name_or_path.find('/') != std::string_view::npos) {
    std::string_view path = name_or_path;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Canvas/Top/Coin" has lost its leading slash here and splits into the root name "Canvas"
    // and the rest "Top/Coin". For "/Canvas" the rest is empty, and FindPath returns the root
    // itself.
    size_t slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (Scene* scene : scenes) {
      for (SceneObject* root : scene->GetRootObjects()) {
        if (root->name() != root_name) continue;
        SceneObject* hit = root->FindPath(rest);
        // An inactive hit does not end the search; another root of the same name may still lead to
        // an active one.
        if (hit && hit->activeInHierarchy()) return hit;
      }
    }
    return nullptr;
  }
  for (Scene* scene : scenes) {
    for (SceneObject* root : scene->GetRootObjects()) {
      if (SceneObject* hit = FindActiveByName(root, name_or_path)) return hit;
    }
  }
  return nullptr;
}

void SceneObject::Destroy(SceneObject* object) { Kernel::Get().QueueDestroy(object); }
void SceneObject::Destroy(Component* component) { Kernel::Get().QueueDestroy(component); }
void SceneObject::DestroyImmediate(SceneObject* object) { Kernel::Get().DestroyNow(object); }
void SceneObject::DestroyImmediate(Component* component) { Kernel::Get().DestroyNow(component); }

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  PictureEpoch::Bump();
  // An object under destruction records the flag but does not ask the Kernel to update its branch.
  if (destroying_) return;
  Kernel::Get().RefreshActive(this);
}

Scene* SceneObject::scene() const { return root()->scene_; }

SceneObject* SceneObject::root() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<SceneObject*>(o);
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

// Returns a copy of the list, so a caller can go on iterating while children are added, moved or
// removed. The raw pointers do not keep the children alive.
std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

// Looks at direct children only, active or not; among equal names the first in sibling order wins.
SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
  const SceneObject* o = this;
  // Takes one part per round: "../B//C" goes to the parent, then to its child B, skips the empty
  // part and ends at C. A missing child, or ".." on a root, makes o null and ends the loop with
  // nullptr; an empty path gives this object.
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    o = part == ".." ? o->parent_ : o->FindChild(part);
  }
  return const_cast<SceneObject*>(o);
}

// Ancestor(0) is the object itself and Ancestor(1) its parent; going past the root gives nullptr.
SceneObject* SceneObject::Ancestor(int n) const {
  const SceneObject* o = this;
  for (int i = 0; i < n && o; ++i) o = o->parent_;
  return const_cast<SceneObject*>(o);
}

// An object counts as a child of itself, which lets SetParent refuse both the object and its
// descendants with one test.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
  // The list that owns this object. A root must have scene_ set, since it is dereferenced here.
  return parent_ ? parent_->children_ : scene_->roots_;
}

void SceneObject::SetParent(SceneObject* parent, bool world_position_stays) {
  if (parent == parent_) return;
  if (destroying_) return;
  PictureEpoch::Bump();
  if (parent && parent->IsChildOf(this)) {
    Log::Warning("SetParent: '" + name_ + "' cannot go under its own descendant '" + parent->name_ +
                 "'");
    return;
  }
  // World values have to be read while the old parent is still in place; after the move they would
  // be computed from the new one.
  Vector3 world_pos, world_euler, world_scale;
  if (world_position_stays) {
    world_pos = transform_->position();
    world_euler = transform_->eulerAngles();
    world_scale = transform_->lossyScale();
  }
  SceneObject* old_parent = parent_;
  // Fetched before parent_ changes, because scene() walks up through the parents. An object that
  // becomes a root stays in the scene its old root belonged to.
  Scene* scene_now = scene();
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise destroy the object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  if (parent) {
    parent_ = parent;
    // Keeps the rule that an object has either a parent_ or a scene_, never both; the other branch
    // sets them the opposite way.
    scene_ = nullptr;
    parent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    scene_ = scene_now;
    scene_now->roots_.push_back(std::move(self));
  }
  if (world_position_stays) {
    transform_->SetPosition(world_pos);
    transform_->SetEulerAngles(world_euler);
    Vector3 parent_scale = parent ? parent->transform_->lossyScale() : Vector3::one();
    // Finds the local scale that restores the world scale: a world scale of 2 under a parent
    // scaled by 4 gives 0.5. An axis on which the parent's scale is 0 gets 0, as no local value
    // could restore it.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    transform_->SetLocalScale({div(world_scale.x, parent_scale.x),
                               div(world_scale.y, parent_scale.y),
                               div(world_scale.z, parent_scale.z)});
  }
  // The notifications below run component code that may destroy this object or move it again, so
  // its members are read only after an alive check.
  Ref<SceneObject> alive(this);
  NotifyParentChanged(old_parent);
  if (old_parent && !old_parent->destroying_) old_parent->NotifyChildrenChanged();
  // The new parent is told only if the object is still under it; a callback that moved it
  // elsewhere has made this notification out of date.
  if (parent && alive.alive() && parent_ == parent) parent->NotifyChildrenChanged();
  // Comes last, when the object has its final place: the new parent's active state may differ from
  // the old one's.
  if (alive.alive()) Kernel::Get().RefreshActive(this);
}

int SceneObject::GetSiblingIndex() const {
  auto& siblings = const_cast<SceneObject*>(this)->Siblings();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  int from = GetSiblingIndex();
  // Out-of-range positions are pulled in: among three siblings, 10 becomes 2 and -1 becomes 0.
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  PictureEpoch::Bump();
  if (from < to) {
    // Shifts the siblings in between down by one and keeps their order: in A, B, C, D, moving 0 to
    // 2 gives B, C, A, D.
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else {
    // The same towards the front: in A, B, C, D, moving 3 to 1 gives A, D, B, C.
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
  // Reordering roots notifies no one, since they have no parent object.
  if (parent_) parent_->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

Component* SceneObject::GetComponentAt(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  return components_[index].get();
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  PictureEpoch::Bump();
  components_.push_back(std::move(component));
  // Called once the component has its owner and its place in the list, so the Kernel can reach the
  // object through it.
  Kernel::Get().OnComponentAttached(raw);
  return raw;
}

void SceneObject::NotifyChildrenChanged() {
  LayoutRebuilder::MarkDirty();
  transform_->OnChildrenChanged();
  // A snapshot of weak refs, because a callback may attach or destroy components while the loop
  // runs.
  std::vector<Ref<Component>> comps = Kernel::ComponentRefs(*this);
  for (auto& ref : comps) {
    Component* c = ref.get();
    // Components that have not had their Awake, or are already marked destroyed, are not told.
    if (c && c->awoken_ && !c->destroyed_) {
      Kernel::Call(c, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
    }
  }
}

void SceneObject::NotifyParentChanged(SceneObject* old_parent) {
  LayoutRebuilder::MarkDirty();
  CanvasGroup::Invalidate();  // the groups above the branch are others now
  // The transform adapts to the new parent before component callbacks run, so those see it already
  // updated.
  transform_->OnParentChanged(old_parent);
  std::vector<Ref<Component>> comps = Kernel::ComponentRefs(*this);
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (c && c->awoken_ && !c->destroyed_) {
      Kernel::Call(c, &Component::OnTransformParentChanged, "OnTransformParentChanged");
    }
  }
}

int SceneObject::SendMessage(std::string_view name, const std::any& arg) {
  return MessageRegistry::Send(this, name, arg);
}

int SceneObject::BroadcastMessage(std::string_view name, const std::any& arg) {
  return MessageRegistry::Broadcast(this, name, arg);
}

}  // namespace qv
