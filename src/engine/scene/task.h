#pragma once
// Coroutine tasks resumed by the frame loop.
//
//   Task Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { ...; co_await WaitSeconds(0.2f); }
//   }
//   TaskHandle h = StartTask(this, Blink(img));   // runs to the first wait before returning
//
// A Task does nothing until started (or awaited). Started tasks resume once per frame in the task
// phase (EndOfFrame ones in the end-of-frame phase), never in the frame in which they suspended,
// except EndOfFrame. Awaiting a Task runs it inside the caller until it ends. A task stops, without
// running any more of its body, when stopped by handle, by StopAllTasks, when its host component is
// destroyed, or when the host's object stops being active in the hierarchy. Disabling only the host
// component does not stop it. A null host gives a task owned by the engine alone.
// An exception escaping a task ends it with a log line (an awaited task rethrows into its caller).
// Only the awaitables below (and Task, AsyncOp) may suspend a task; its frame is freed at once when
// it stops, so locals may safely point at the host.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/scene/async_op.h"

namespace qv {

class Component;

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
      h.promise().continuation = caller;
      return h;
    }
    void await_resume() const {
      if (h && h.promise().error) std::rethrow_exception(h.promise().error);
    }
  };

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept;
  ~Task();

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return h_ && h_.done(); }

  Awaiter operator co_await() & noexcept { return {h_}; }
  Awaiter operator co_await() && noexcept { return {h_}; }

  // Hands the coroutine over (the scheduler owns started tasks).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Task(Handle h) : h_(h) {}
  Handle h_;
};

class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(uint64_t id) : id_(id) {}
  // Started and neither finished nor stopped.
  bool running() const;
  void Stop() const;
  uint64_t id() const { return id_; }
  explicit operator bool() const { return running(); }
  bool operator==(const TaskHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

// Starts `task` on `host` (may be null) and runs it up to its first suspension. Starting on a host
// whose object is inactive fails like it does for a stopped host: the task never runs (logged).
TaskHandle StartTask(Component* host, Task task);
void StopTask(TaskHandle handle);
void StopAllTasks(Component* host);
int RunningTaskCount();

namespace detail {
enum class WaitKind { kNextFrame, kScaled, kUnscaled, kEndOfFrame, kUntil, kOp };
struct WaitRequest {
  WaitKind kind = WaitKind::kNextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  AsyncOp op;
};
// Parks the running task at `h`; false (continue at once) when no task is running.
bool SuspendCurrentTask(std::coroutine_handle<> h, WaitRequest request);
bool SafePredicate(const std::function<bool()>& predicate);
}  // namespace detail

// Scaled game time: stops while the time scale is 0.
struct WaitSeconds {
  explicit WaitSeconds(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const {
    return detail::SuspendCurrentTask(h, {detail::WaitKind::kScaled, seconds, {}, {}});
  }
  void await_resume() const noexcept {}
};

// Unscaled time: runs on while the game is paused by time scale.
struct WaitUnscaled {
  explicit WaitUnscaled(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const {
    return detail::SuspendCurrentTask(h, {detail::WaitKind::kUnscaled, seconds, {}, {}});
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const {
    return detail::SuspendCurrentTask(h, {detail::WaitKind::kNextFrame, 0, {}, {}});
  }
  void await_resume() const noexcept {}
};

// Resumes in the end-of-frame phase (of this frame when awaited before it).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const {
    return detail::SuspendCurrentTask(h, {detail::WaitKind::kEndOfFrame, 0, {}, {}});
  }
  void await_resume() const noexcept {}
};

// Checked once per frame in the task phase; a predicate already true does not suspend.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return detail::SafePredicate(predicate); }
  bool await_suspend(std::coroutine_handle<> h) const {
    return detail::SuspendCurrentTask(h, {detail::WaitKind::kUntil, 0, predicate, {}});
  }
  void await_resume() const noexcept {}
};

struct AsyncOpAwaiter {
  AsyncOp op;
  bool await_ready() const { return op.isDone(); }
  bool await_suspend(std::coroutine_handle<> h) const {
    return detail::SuspendCurrentTask(h, {detail::WaitKind::kOp, 0, {}, op});
  }
  const AsyncOp& await_resume() const noexcept { return op; }
};
inline AsyncOpAwaiter operator co_await(AsyncOp op) { return {std::move(op)}; }

}  // namespace qv
