/*
 * Runs the life cycle of objects and components: registration, waking, activation changes and
 * destruction. Attaching a component registers it and wakes it at once, or when the outermost
 * build closes. Destruction is queued, then carried out by DestroyNow, which runs the hooks before
 * it frees memory. Hooks can re-enter almost any of this, so state flags are set before a hook is
 * called, lists are copied or moved out before they are walked, and weak Refs are checked again
 * afterwards.
 */
#include "engine/scene/kernel.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/util/log.h"

namespace qv {
namespace {
Kernel* g_kernel = nullptr;  // never freed at exit: hooks must not run during static destruction

// Deleting objects or scenes while hooks keep creating new ones must end somewhere.
constexpr int kMaxTearDownRounds = 16;

// Parents come before their children in the result, so the hooks of a torn-down tree run from the
// top down.
void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
  out.push_back(o);
  for (SceneObject* child : o->Children()) CollectSubtree(child, out);
}
}  // namespace

Kernel& Kernel::Get() {
  if (!g_kernel) g_kernel = new Kernel();
  return *g_kernel;
}

void Kernel::Recreate() {
  if (g_kernel) {
    g_kernel->Shutdown();
    delete g_kernel;
    g_kernel = nullptr;
  }
  Get();
}

Kernel::Kernel()
    : active_scene_(std::make_unique<Scene>("")),
      persistent_scene_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

Kernel::~Kernel() {
  // Whatever Shutdown could not tear down with hooks goes silently; g_kernel still points here so
  // component destructors can unregister.
  DestroyAllTasks();
  active_scene_.reset();
  persistent_scene_.reset();
}

void Kernel::Shutdown() {
  shutting_down_ = true;
  DestroyAllTasks();
  // OnDisable and OnDestroy may create objects or start tasks, so both scenes and the task list
  // are emptied again until no roots remain or the rounds run out.
  for (int round = 0; round < kMaxTearDownRounds; ++round) {
    DestroyAllIn(*active_scene_);
    DestroyAllIn(*persistent_scene_);
    RunDeferredDestroys();
    DestroyAllTasks();
    if (active_scene_->roots_.empty() && persistent_scene_->roots_.empty()) break;
  }
  eof_actions_.clear();
  pending_loads_.clear();
}

void Kernel::Call(Component* c, void (Component::*hook)(), const char* what) {
  try {
    (c->*hook)();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " threw");
  }
}

// Weak snapshot of the component list: a hook may add or remove components, which would invalidate
// iterators into the live vector.
std::vector<Ref<Component>> Kernel::ComponentRefs(const SceneObject& o) {
  std::vector<Ref<Component>> out;
  out.reserve(o.components_.size());
  for (const auto& c : o.components_) out.emplace_back(c.get());
  return out;
}

void Kernel::SafeRun(const std::function<void()>& fn, const char* what) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " threw");
  }
}

void Kernel::RegisterComponent(Component* c) {
  c->registry_index_ = static_cast<int>(components_.size());
  components_.push_back(c);
}

void Kernel::UnregisterComponent(Component* c) {
  if (c->registry_index_ < 0) return;
  // The slot is nulled, not erased, because the frame passes walk this vector by index and a
  // component may be destroyed in the middle of one. CompactComponents closes the gaps at the end
  // of the step.
  components_[c->registry_index_] = nullptr;
  c->registry_index_ = -1;
  components_dirty_ = true;
}

void Kernel::CompactComponents() {
  if (!components_dirty_) return;
  size_t out = 0;
  for (Component* c : components_) {
    if (!c) continue;
    c->registry_index_ = static_cast<int>(out);
    // Writing in place works because out never passes the read position: [A, null, B] becomes [A,
    // B], and B's index changes from 2 to 1.
    components_[out++] = c;
  }
  components_.resize(out);
  components_dirty_ = false;
}

// Registration comes first in every case, even for a component that will get no hooks, so its
// destructor finds a valid index to clear.
void Kernel::OnComponentAttached(Component* c) {
  RegisterComponent(c);
  if (c->owner_->destroying_) {
    // Added to an object on its way out: it goes with it, without hooks.
    c->destroyed_ = true;
    return;
  }
  if (InBuild()) {
    c->in_build_ = true;
    build_pending_.emplace_back(c);
    return;
  }
  WakeComponent(c);
}

void Kernel::EndBuild() {
  if (build_depth_ == 0) return;
  // Builds nest, and only the outermost close wakes anything. With depth 2 the first call leaves 1
  // and returns.
  if (--build_depth_ > 0) return;
  auto pending = std::move(build_pending_);
  build_pending_.clear();
  // All in_build_ flags are cleared before the first Awake runs; otherwise a hook that enables or
  // activates another component of the same tree would find it still held back.
  for (auto& ref : pending) {
    if (Component* c = ref.get()) c->in_build_ = false;
  }
  for (auto& ref : pending) {
    if (Component* c = ref.get()) WakeComponent(c);
  }
}

void Kernel::WakeComponent(Component* c) {
  if (c->destroyed_ || c->in_build_ || c->owner_->destroying_) return;
  if (!c->owner_->active_in_hierarchy_) return;
  Ref<Component> ref(c);
  if (!c->awoken_) {
    // Set before the call, so an Awake that leads back here, for example by toggling its object,
    // does not run twice.
    c->awoken_ = true;
    Call(c, &Component::Awake, "Awake");
    if (!ref.alive() || c->destroyed_) return;
  }
  // Conditions are read again because Awake may have disabled the component, deactivated the
  // object or already caused OnEnable.
  if (c->enabled_ && !c->enable_notified_ && c->owner_->active_in_hierarchy_) NotifyEnable(c);
}

void Kernel::NotifyEnable(Component* c) {
  LayoutRebuilder::MarkDirty();
  // Set ahead of OnEnable so that a component disabling itself inside that hook still gets its
  // matching OnDisable.
  c->enable_notified_ = true;
  Call(c, &Component::OnEnable, "OnEnable");
}

void Kernel::NotifyDisable(Component* c) {
  if (!c->enable_notified_) return;
  LayoutRebuilder::MarkDirty();
  c->enable_notified_ = false;
  Call(c, &Component::OnDisable, "OnDisable");
}

// Works in two passes: the first updates the flags of the whole subtree without running user code,
// the second runs hooks. A hook therefore sees a consistent hierarchy, whichever object it looks
// at.
void Kernel::RefreshActive(SceneObject* object) {
  struct Change {
    Ref<SceneObject> object;
    bool active;
  };
  std::vector<Change> changes;
  auto walk = [&](auto& self, SceneObject* o, bool parent_active) -> void {
    bool now = parent_active && o->active_self_ && !o->destroying_;
    if (now == o->active_in_hierarchy_) return;  // nothing below changes either
    o->active_in_hierarchy_ = now;
    // Only deactivation advances the epoch; this is what makes a HostToken taken earlier read as
    // stopped even after reactivation.
    if (!now) ++o->stop_epoch_;
    changes.push_back({Ref<SceneObject>(o), now});
    for (auto& child : o->children_) self(self, child.get(), now);
  };
  walk(walk, object, object->parent_ ? object->parent_->active_in_hierarchy_ : true);

  for (const Change& change : changes) {
    SceneObject* o = change.object.get();
    // A hook further up may have flipped it back; then that call has dealt with it.
    if (!o || o->active_in_hierarchy_ != change.active) continue;
    std::vector<Ref<Component>> comps = ComponentRefs(*o);
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || o->active_in_hierarchy_ != change.active) continue;
      if (change.active) {
        WakeComponent(c);
      } else {
        NotifyDisable(c);
        // OnDisable may have freed the component, so the pointer is fetched again before its tasks
        // are stopped.
        if ((c = ref.get())) StopHostedTasks(c);
      }
    }
  }
}

void Kernel::QueueDestroy(SceneObject* o) {
  if (!o || o->destroy_pending_ || o->destroying_) return;
  o->destroy_pending_ = true;
  destroy_objects_.emplace_back(o);
}

void Kernel::QueueDestroy(Component* c) {
  if (!c || c->destroy_pending_ || c->destroyed_) return;
  c->destroy_pending_ = true;
  destroy_components_.emplace_back(c);
}

void Kernel::RunDeferredDestroys() {
  // Hooks may queue more; keep going until both queues stay empty.
  for (int round = 0; round < 1000; ++round) {
    if (destroy_objects_.empty() && destroy_components_.empty()) return;
    // The queue is moved out because hooks can append to it during the loop; new entries wait for
    // the next round. Components go before objects, so one queued along with its object is still
    // destroyed on its own first.
    auto components = std::move(destroy_components_);
    destroy_components_.clear();
    for (auto& ref : components) {
      if (Component* c = ref.get()) DestroyNow(c);
    }
    auto objects = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (auto& ref : objects) {
      if (SceneObject* o = ref.get()) DestroyNow(o);
    }
  }
  Log::Error("destroy queue kept refilling itself; left for the next frame");
}

void Kernel::DestroyNow(Component* c) {
  if (!c || c->destroyed_) return;
  PictureEpoch::Bump();
  SceneObject* o = c->owner_;
  if (o->destroying_) return;  // goes with its object
  Ref<Component> ref(c);
  // Marked before any hook, so a nested destroy of the same component returns at once and
  // SetEnabled no longer notifies it.
  c->destroyed_ = true;
  c->destroy_pending_ = true;
  NotifyDisable(c);
  if (ref.alive() && c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
  if (!ref.alive()) return;
  StopHostedTasks(c);
  if (!ref.alive()) return;
  UnregisterComponent(c);
  auto it = std::find_if(o->components_.begin(), o->components_.end(),
                         [c](const auto& p) { return p.get() == c; });
  if (it == o->components_.end()) return;
  // Ownership leaves the vector before the destructor runs, so code reached from there sees a list
  // without this component.
  std::unique_ptr<Component> doomed = std::move(*it);
  o->components_.erase(it);
  doomed.reset();
}

// Runs the hooks of a subtree without freeing it: every OnDisable of a round comes before the
// first OnDestroy. Later rounds pick up only objects that hooks added meanwhile, as those already
// marked are skipped.
void Kernel::TearDown(SceneObject* root) {
  for (int round = 0; round < kMaxTearDownRounds; ++round) {
    std::vector<SceneObject*> all;
    CollectSubtree(root, all);
    std::vector<Ref<SceneObject>> fresh;
    for (SceneObject* o : all) {
      if (o->destroying_) continue;
      // Marking the whole subtree before any hook means a component attached from now on is
      // registered as destroyed and never woken.
      o->destroying_ = true;
      o->destroy_pending_ = true;
      ++o->stop_epoch_;
      fresh.emplace_back(o);
    }
    if (fresh.empty()) return;
    for (auto& oref : fresh) {
      SceneObject* o = oref.get();
      if (!o) continue;
      std::vector<Ref<Component>> comps = ComponentRefs(*o);
      for (auto& ref : comps) {
        if (Component* c = ref.get()) NotifyDisable(c);
      }
      // Cleared only after this object's OnDisable hooks, which still see it as active.
      if ((o = oref.get())) o->active_in_hierarchy_ = false;
    }
    for (auto& oref : fresh) {
      SceneObject* o = oref.get();
      if (!o) continue;
      std::vector<Ref<Component>> comps = ComponentRefs(*o);
      for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
        if ((c = ref.get())) StopHostedTasks(c);
      }
    }
  }
  Log::Error("objects kept being added to a destroyed object; freed without their hooks");
}

void Kernel::DestroyNow(SceneObject* o) {
  if (!o || o->destroying_) return;
  PictureEpoch::Bump();
  Ref<SceneObject> ref(o);
  TearDown(o);
  if (!ref.alive()) return;  // a hook destroyed an ancestor, which took this one along
  // Read after TearDown, since a hook may have moved the object to another parent.
  SceneObject* parent = o->parent_;
  std::unique_ptr<SceneObject> doomed;
  auto& siblings = parent ? parent->children_ : o->scene_->roots_;
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; });
  if (it != siblings.end()) {
    doomed = std::move(*it);
    siblings.erase(it);
  }
  doomed.reset();
  // A parent that is itself being destroyed is not told about the lost child.
  if (parent && !parent->destroying_) parent->NotifyChildrenChanged();
}

void Kernel::DestroyAllIn(Scene& scene) {
  // Hooks may create new roots, so each round takes a fresh snapshot; a root destroyed by another
  // root's hook is skipped through its dead Ref.
  for (int round = 0; round < kMaxTearDownRounds && !scene.roots_.empty(); ++round) {
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& ref : roots) {
      if (SceneObject* o = ref.get()) DestroyNow(o);
    }
  }
  if (!scene.roots_.empty()) {
    Log::Error("objects kept being created while a scene was unloaded; freed without their hooks");
  }
}

}  // namespace qv
