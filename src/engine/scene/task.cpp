/*
 * Runs coroutine tasks from a list of entries, each holding the root coroutine, the handle to
 * resume next and the wait it is parked on. An awaitable parks the current task through Suspend;
 * the two resume passes later drop tasks whose host has stopped and continue those that are due.
 * Releasing a task destroys its coroutine but leaves the entry listed until CompactTasks runs with
 * no pass or task in progress, so indices and entry pointers hold while task code calls back in.
 */
#include "engine/scene/task.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/kernel.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace qv {
namespace {
// Float frame times summed in double land a hair short of a float wait ("0.1f" vs 5 x 0.02f).
constexpr double kTimeEpsilon = 1e-5;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  // An awaited task passes control straight to its awaiter. A root has none, so control returns to
  // ResumeEntry, with the frame still suspended there for done() and the stored error to be read.
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

bool TaskHandle::running() const { return id_ != 0 && Kernel::Get().TaskRunning(id_); }
void TaskHandle::Stop() const { Kernel::Get().StopTask(id_); }

TaskHandle StartTask(Component* host, Task task) {
  return Kernel::Get().StartTask(host, std::move(task));
}
void StopTask(TaskHandle handle) { Kernel::Get().StopTask(handle.id()); }
void StopAllTasks(Component* host) { Kernel::Get().StopAllTasks(host); }
int RunningTaskCount() { return Kernel::Get().RunningTaskCount(); }

namespace detail {
bool SuspendCurrentTask(std::coroutine_handle<> h, WaitRequest request) {
  return Kernel::Get().Suspend(h, std::move(request));
}

bool SafePredicate(const std::function<bool()>& predicate) {
  if (!predicate) return true;
  try {
    return predicate();
  } catch (const std::exception& e) {
    Log::Error(std::string("WaitUntil predicate threw: ") + e.what());
  } catch (...) {
    Log::Error("WaitUntil predicate threw");
  }
  return true;  // a broken predicate must not park the task forever
}
}  // namespace detail

TaskHandle Kernel::StartTask(Component* host, Task task) {
  if (!task.valid() || task.done()) return {};
  if (host) {
    if (!host->gameObject() || host->destroyed_) {
      Log::Warning("task not started: its host component is destroyed");
      return {};
    }
    if (!host->gameObject()->activeInHierarchy()) {
      Log::Warning("task not started: host object '" + host->name() + "' is inactive");
      return {};
    }
  }
  if (host) host->hosts_tasks_ = true;
  auto entry = std::make_unique<TaskEntry>();
  TaskEntry* e = entry.get();
  e->id = next_task_id_++;
  if (host) {
    e->host = Ref<Component>(host);
    e->token = HostToken(host);
  }
  e->root = task.Release();
  e->resume = e->root;
  // Listed before its first run, so a stop requested from the body finds it. Entries are allocated
  // singly, so `e` survives the list growing when the body starts more tasks.
  tasks_.push_back(std::move(entry));
  uint64_t id = e->id;
  ResumeEntry(e);
  return TaskHandle(id);
}

bool Kernel::Suspend(std::coroutine_handle<> h, detail::WaitRequest request) {
  TaskEntry* e = current_task_;
  if (!e) {
    Log::Once("await-outside-task", "awaited outside a started task; continuing at once");
    return false;
  }
  // May be a nested coroutine: if the root awaits B and B awaits WaitSeconds, B is resumed here,
  // while `root` stays the handle to destroy.
  e->resume = h;
  e->wait = std::move(request);
  e->wait_frame = time_.frame;
  switch (e->wait.kind) {
    case detail::WaitKind::kScaled:
      e->wait_until = time_.time + e->wait.seconds;
      break;
    case detail::WaitKind::kUnscaled:
      e->wait_until = time_.unscaled_time + e->wait.seconds;
      break;
    case detail::WaitKind::kEndOfFrame:
      e->wait_eof_serial = eof_serial_;
      break;
    default:
      break;
  }
  e->parked = true;
  return true;
}

void Kernel::ResumeEntry(TaskEntry* e) {
  // Task bodies can start other tasks, so runs nest and the outer task must become current again
  // afterwards.
  TaskEntry* previous = current_task_;
  current_task_ = e;
  e->running = true;
  e->parked = false;
  e->resume.resume();
  e->running = false;
  current_task_ = previous;
  // ReleaseEntry only marked it then, as a frame cannot be destroyed while executing; with
  // `running` cleared, this call frees it.
  if (e->finished) {  // stopped while it ran
    ReleaseEntry(e);
    return;
  }
  if (e->root.done()) {
    if (e->root.promise().error) {
      Log::Error("task ended by an exception: " + Describe(e->root.promise().error));
    }
    ReleaseEntry(e);
    return;
  }
  if (!e->parked) {
    Log::Error("task suspended on something the engine cannot resume; stopped");
    ReleaseEntry(e);
  }
}

void Kernel::ReleaseEntry(TaskEntry* e) {
  e->finished = true;
  if (e->running || !e->root) return;  // freed once it suspends
  // Emptied before the destroy, so a destructor that stops the same task again finds no root and
  // returns early.
  Task::Handle root = std::exchange(e->root, {});
  root.destroy();  // locals' destructors may call back into the engine; `e` stays valid
}

bool Kernel::TaskDue(const TaskEntry* e) const {
  // A wait made in frame 10 is first considered in frame 11, even WaitSeconds(0) or a predicate
  // that has since turned true.
  if (e->wait_frame >= time_.frame) return false;
  switch (e->wait.kind) {
    case detail::WaitKind::kNextFrame:
      return true;
    case detail::WaitKind::kScaled:
      return time_.time + kTimeEpsilon >= e->wait_until;
    case detail::WaitKind::kUnscaled:
      return time_.unscaled_time + kTimeEpsilon >= e->wait_until;
    case detail::WaitKind::kUntil:
      return detail::SafePredicate(e->wait.predicate);
    case detail::WaitKind::kOp:
      return e->wait.op.isDone();
    case detail::WaitKind::kEndOfFrame:
      // Left to ResumeEndOfFrameTasks, which goes by serial instead of frame.
      return false;
  }
  return false;
}

bool Kernel::HostStopped(const TaskEntry* e) const {
  return !e->token.empty() && (e->token.stopped() || !e->host.alive());
}

void Kernel::ResumeTasks() {
  ++task_iteration_depth_;
  // Tasks started during the pass land beyond `n`; they have already run to their first wait.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    TaskEntry* e = tasks_[i].get();
    if (e->finished || e->running) continue;
    if (HostStopped(e)) {
      ReleaseEntry(e);
      continue;
    }
    if (TaskDue(e)) ResumeEntry(e);
  }
  --task_iteration_depth_;
  CompactTasks();
}

void Kernel::ResumeEndOfFrameTasks() {
  // With the serial going from 7 to 8, a wait recorded at 7 is due, while a task that awaits
  // EndOfFrame again during this pass records 8 and waits for the next one.
  uint64_t serial = ++eof_serial_;  // waits registered before this point are due
  ++task_iteration_depth_;
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    TaskEntry* e = tasks_[i].get();
    if (e->finished || e->running) continue;
    if (HostStopped(e)) {
      ReleaseEntry(e);
      continue;
    }
    if (e->wait.kind == detail::WaitKind::kEndOfFrame && e->wait_eof_serial < serial) {
      ResumeEntry(e);
    }
  }
  --task_iteration_depth_;
  CompactTasks();
}

void Kernel::CompactTasks() {
  if (task_iteration_depth_ > 0 || current_task_) return;
  std::erase_if(tasks_, [](const auto& e) { return e->finished && !e->running && !e->root; });
}

void Kernel::StopTask(uint64_t id) {
  if (id == 0) return;
  for (auto& e : tasks_) {
    if (e->id == id) {
      // Returns right after the release: destructors in the frame may start tasks and reallocate
      // the list, which would invalidate this loop's iterators.
      if (!e->finished) ReleaseEntry(e.get());
      return;
    }
  }
}

// The size is read again at each step, so tasks that those destructors start on the same host are
// stopped too.
void Kernel::StopAllTasks(const Component* host) {
  if (!host) return;
  RefId hid = host->ref_id();
  // Index loop: destroying a frame may start other tasks.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    TaskEntry* e = tasks_[i].get();
    if (!e->finished && e->host.id() == hid) ReleaseEntry(e);
  }
}

bool Kernel::TaskRunning(uint64_t id) const {
  for (const auto& e : tasks_) {
    // A stopped task may still be listed, or even be executing, but already counts as not running.
    if (e->id == id) return !e->finished;
  }
  return false;
}

int Kernel::RunningTaskCount() const {
  int n = 0;
  for (const auto& e : tasks_) n += e->finished ? 0 : 1;
  return n;
}

void Kernel::DestroyAllTasks() {
  // Destructors may start new tasks, hence the repeated rounds; the cap ends the loop if they keep
  // doing so.
  for (int round = 0; round < 16 && !tasks_.empty(); ++round) {
    for (size_t i = 0; i < tasks_.size(); ++i) ReleaseEntry(tasks_[i].get());
    CompactTasks();
  }
}

}  // namespace qv
