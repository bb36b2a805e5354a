#pragma once
// Engine-internal state and life-cycle machinery shared by the kernel's sources. Not for use
// outside src/engine/scene/{engine,scene_object,component,task,...}.cpp: everything here is
// reachable through the public headers.
#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/async_op.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/host_token.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/task.h"

namespace qv {

class Component;
class SceneObject;

struct TimeState {
  double time = 0;
  double unscaled_time = 0;
  double realtime = 0;
  double fixed_time = 0;
  double device_start = 0;
  float delta = 0;
  float unscaled_delta = 0;
  float fixed_delta = 0.02f;
  float maximum_delta = 1.f / 3.f;
  float time_scale = 1;
  int frame = 0;
  bool in_fixed = false;
  bool device_realtime = false;
};

struct TaskEntry {
  uint64_t id = 0;
  Ref<Component> host;
  HostToken token;
  Task::Handle root;
  std::coroutine_handle<> resume;
  detail::WaitRequest wait;
  double wait_until = 0;
  int wait_frame = 0;
  uint64_t wait_eof_serial = 0;
  bool running = false;
  bool parked = false;    // suspended on one of the engine's awaitables
  bool finished = false;  // ended or stopped; frame destroyed when it is not running
};

struct PhaseHook {
  Engine::HookId id;
  FramePhase phase;
  std::function<void()> fn;
  bool removed = false;
};

struct PendingLoad {
  std::string name;
  AsyncOp op;
};

class Kernel {
 public:
  static Kernel& Get();
  // Tears down the current state and makes a fresh one.
  static void Recreate();
  ~Kernel();

  // --- objects and components ---
  Scene& ActiveScene() { return *active_scene_; }
  Scene& PersistentScene() { return *persistent_scene_; }
  // Where new root objects go.
  Scene& TargetSceneForNewRoots() { return *active_scene_; }

  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void OnComponentAttached(Component* c);
  // Awake if due, then OnEnable if due (for a component on an active object).
  void WakeComponent(Component* c);
  // Recomputes activeInHierarchy under `object` (after SetActive or re-parenting) and runs the
  // OnEnable/OnDisable/Awake hooks of what changed.
  void RefreshActive(SceneObject* object);
  void NotifyEnable(Component* c);
  void NotifyDisable(Component* c);

  void QueueDestroy(SceneObject* o);
  void QueueDestroy(Component* c);
  void DestroyNow(SceneObject* o);
  void DestroyNow(Component* c);
  void RunDeferredDestroys();
  void DestroyAllIn(Scene& scene);

  void BeginBuild() { ++build_depth_; }
  void EndBuild();
  bool InBuild() const { return build_depth_ > 0; }

  // Runs a hook and logs whatever it throws. Never touches `c` after the call returns.
  static void Call(Component* c, void (Component::*hook)(), const char* what);
  static std::vector<Ref<Component>> ComponentRefs(const SceneObject& o);
  static void SafeRun(const std::function<void()>& fn, const char* what);

  // --- frame ---
  void Step(float dt);
  bool in_step() const { return in_step_; }
  Engine::HookId AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(Engine::HookId id);
  void RunHooks(FramePhase phase);
  void ScheduleEndOfFrame(std::function<void()> fn) { eof_actions_.push_back(std::move(fn)); }
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  TimeState& time() { return time_; }
  double RealtimeSinceStartup() const;
  void UseDeviceRealtime(bool on);

  // --- tasks (task.cpp) ---
  TaskHandle StartTask(Component* host, Task task);
  void StopTask(uint64_t id);
  void StopAllTasks(const Component* host);
  // Frees the frames of tasks hosted on `c` now, before the host goes away or goes inactive.
  void StopHostedTasks(const Component* c) {
    if (c->hosts_tasks_) StopAllTasks(c);
  }
  bool TaskRunning(uint64_t id) const;
  int RunningTaskCount() const;
  bool Suspend(std::coroutine_handle<> h, detail::WaitRequest request);
  void ResumeTasks();
  void ResumeEndOfFrameTasks();
  void DestroyAllTasks();

  // --- scenes (scene_manager.cpp) ---
  std::map<std::string, SceneManager::SceneBuilder, std::less<>> scenes_;
  std::map<std::string, SceneManager::TemplateBuilder, std::less<>> templates_;
  std::vector<PendingLoad> pending_loads_;
  void ProcessSceneLoads();
  void MoveToPersistent(SceneObject* root);

 private:
  Kernel();
  void Shutdown();
  void RunStarts();
  void ForEachComponent(void (Component::*hook)(), const char* what);
  void ResumeEntry(TaskEntry* e);
  bool TaskDue(const TaskEntry* e) const;
  bool HostStopped(const TaskEntry* e) const;
  void ReleaseEntry(TaskEntry* e);
  void CompactTasks();
  void CompactComponents();
  void TearDown(SceneObject* o);

  TimeState time_;
  std::unique_ptr<Scene> active_scene_;
  std::unique_ptr<Scene> persistent_scene_;
  std::vector<Component*> components_;
  bool components_dirty_ = false;
  std::vector<Ref<SceneObject>> destroy_objects_;
  std::vector<Ref<Component>> destroy_components_;
  int build_depth_ = 0;
  std::vector<Ref<Component>> build_pending_;
  std::vector<PhaseHook> hooks_;
  Engine::HookId next_hook_ = 1;
  std::vector<std::function<void()>> eof_actions_;
  bool in_step_ = false;
  bool shutting_down_ = false;

  std::vector<std::unique_ptr<TaskEntry>> tasks_;
  TaskEntry* current_task_ = nullptr;
  uint64_t next_task_id_ = 1;
  uint64_t eof_serial_ = 0;
  int task_iteration_depth_ = 0;
};

}  // namespace qv
