/*
 * Registers scene and template builders by name and runs them, keeping all its state in the
 * Kernel. LoadSceneAsync only queues a request; Kernel::ProcessSceneLoads later clears the active
 * scene, puts an empty one in its place and runs the builder. Templates need no queue:
 * InstantiateTemplate builds them during the call.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/scene/build_scope.h"
#include "engine/scene/kernel.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace qv {

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  Kernel::Get().scenes_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
  auto& scenes = Kernel::Get().scenes_;
  return scenes.find(name) != scenes.end();
}

AsyncOp SceneManager::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "'");
    return AsyncOp::Failed("unknown scene '" + std::string(name) + "'");
  }
  AsyncOp op;
  Kernel::Get().pending_loads_.push_back({std::string(name), op});
  return op;
}

Scene& SceneManager::GetActiveScene() { return Kernel::Get().ActiveScene(); }
std::string SceneManager::ActiveSceneName() { return Kernel::Get().ActiveScene().name(); }
Scene& SceneManager::PersistentScene() { return Kernel::Get().PersistentScene(); }

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  if (object->parent()) {
    Log::Warning("DontDestroyOnLoad: '" + object->name() +
                 "' is not a root object; it stays in its scene");
    return;
  }
  Kernel::Get().MoveToPersistent(object);
}

void SceneManager::RegisterTemplate(std::string path, TemplateBuilder builder) {
  Kernel::Get().templates_[std::move(path)] = std::move(builder);
}

bool SceneManager::HasTemplate(std::string_view path) {
  auto& templates = Kernel::Get().templates_;
  return templates.find(path) != templates.end();
}

SceneObject* SceneManager::InstantiateTemplate(std::string_view path, SceneObject* parent) {
  auto& templates = Kernel::Get().templates_;
  auto it = templates.find(path);
  if (it == templates.end()) {
    Log::Warning("no template at '" + std::string(path) + "'");
    return nullptr;
  }
  TemplateBuilder builder = it->second;  // the builder may register templates
  // Held weakly because the Awake calls made when the inner block closes the BuildScope may
  // destroy the new root; the caller then gets nullptr, not a dangling pointer.
  Ref<SceneObject> root;
  {
    BuildScope scope;
    Kernel::SafeRun([&] { root = Ref<SceneObject>(builder(parent)); }, "template builder");
  }
  return root.get();
}

void Kernel::MoveToPersistent(SceneObject* root) {
  Scene* from = root->scene_;
  // Only roots carry scene_, so a child object is turned away here, as is a root that is already
  // persistent.
  if (!from || from == persistent_scene_.get()) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                         [root](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  persistent_scene_->roots_.push_back(std::move(*it));
  // The pointer was moved out first, so this erases an empty slot and not the object. Descendants
  // need no update, since they find their scene through the root.
  from->roots_.erase(it);
  root->scene_ = persistent_scene_.get();
}

void Kernel::ProcessSceneLoads() {
  // Loads asked for while these run (a splash scene's builder moving on) wait for the next frame,
  // so that every scene gets at least one frame.
  size_t due = pending_loads_.size();
  for (; due > 0 && !pending_loads_.empty(); --due) {
    // A load that may not activate yet also holds back the ones queued behind it, which keeps the
    // order of the requests.
    if (!pending_loads_.front().op.allowSceneActivation()) {
      pending_loads_.front().op.SetProgress(0.9f);
      return;
    }
    // Taken off the queue before any callback or builder runs, as those may call LoadSceneAsync
    // and make the vector reallocate.
    PendingLoad load = std::move(pending_loads_.front());
    pending_loads_.erase(pending_loads_.begin());
    auto it = scenes_.find(load.name);
    if (it == scenes_.end()) {
      load.op.Fail("unknown scene '" + load.name + "'");
      continue;
    }
    // A copy, since a builder may register a scene under its own name and so replace the function
    // that is running.
    SceneManager::SceneBuilder builder = it->second;
    DestroyAllIn(*active_scene_);
    RunDeferredDestroys();
    active_scene_ = std::make_unique<Scene>(load.name);
    {
      BuildScope scope;
      SafeRun(builder, "scene builder");
    }
    // The BuildScope has closed by now, so the Awake calls of the new scene come before the op
    // completes.
    load.op.Complete();
  }
}

}  // namespace qv
