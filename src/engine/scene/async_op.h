#pragma once
// A long-running operation (scene load, resource load, HTTP request) that finishes on the main
// thread. Copies share one state; tasks can `co_await` it.
#include <any>
#include <functional>
#include <memory>
#include <string>

namespace qv {

class AsyncOp {
 public:
  // A new pending operation; the producer completes it.
  AsyncOp();
  static AsyncOp Completed(std::any result = {});
  static AsyncOp Failed(std::string error);

  bool isDone() const;
  float progress() const;  // 0..1; 1 once done
  bool failed() const;
  const std::string& error() const;
  // The producer's result, if it set one (e.g. a loaded resource).
  const std::any& result() const;
  template <class T>
  const T* result_as() const {
    return std::any_cast<T>(&result());
  }

  // Scene loads stop at 0.9 and wait while this is false.
  bool allowSceneActivation() const;
  void SetAllowSceneActivation(bool allow);

  // Producer side. Complete/Fail call the completion callbacks once; later calls are ignored.
  void SetProgress(float progress);
  void Complete(std::any result = {});
  void Fail(std::string error);

  // Called once when the operation ends (at once if it already has).
  void OnCompleted(std::function<void(const AsyncOp&)> callback);

  bool operator==(const AsyncOp& o) const { return state_ == o.state_; }

 private:
  struct State;
  explicit AsyncOp(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void Finish();
  std::shared_ptr<State> state_;
};

}  // namespace qv
