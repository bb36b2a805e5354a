/*
 * Implements a handle to an operation that ends once; copies hold the same State, so an outcome
 * set through one is seen through the others. Complete and Fail store their outcome and go through
 * Finish, which marks the state done and runs the waiting callbacks. Nothing here locks, so the
 * state has to be used from one thread.
 */
#include "engine/scene/async_op.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/util/log.h"

namespace qv {

struct AsyncOp::State {
  float progress = 0;
  bool done = false;
  bool failed = false;
  // Only stored and handed back here; Complete does not wait for it.
  bool allow_activation = true;
  std::string error;
  std::any result;
  std::vector<std::function<void(const AsyncOp&)>> callbacks;
};

AsyncOp::AsyncOp() : state_(std::make_shared<State>()) {}

AsyncOp AsyncOp::Completed(std::any result) {
  AsyncOp op;
  op.Complete(std::move(result));
  return op;
}

AsyncOp AsyncOp::Failed(std::string error) {
  AsyncOp op;
  op.Fail(std::move(error));
  return op;
}

bool AsyncOp::isDone() const { return state_->done; }
float AsyncOp::progress() const { return state_->done ? 1.f : state_->progress; }
bool AsyncOp::failed() const { return state_->failed; }
const std::string& AsyncOp::error() const { return state_->error; }
const std::any& AsyncOp::result() const { return state_->result; }
bool AsyncOp::allowSceneActivation() const { return state_->allow_activation; }
void AsyncOp::SetAllowSceneActivation(bool allow) { state_->allow_activation = allow; }

void AsyncOp::SetProgress(float progress) {
  // A value of 1.7 is stored as 1, yet the operation stays pending until Complete or Fail.
  if (!state_->done) state_->progress = std::clamp(progress, 0.f, 1.f);
}

void AsyncOp::Complete(std::any result) {
  if (state_->done) return;
  state_->result = std::move(result);
  Finish();
}

void AsyncOp::Fail(std::string error) {
  if (state_->done) return;
  state_->failed = true;
  state_->error = std::move(error);
  Finish();
}

void AsyncOp::Finish() {
  // Set before the callbacks run, so a callback that calls Complete or Fail is ignored, and one
  // that calls OnCompleted has its function run at once.
  state_->done = true;
  state_->progress = 1;
  // Moving the list out keeps the loop independent of the shared state and frees what the
  // callbacks captured once this returns.
  auto callbacks = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& cb : callbacks) {
    try {
      cb(*this);
    } catch (const std::exception& e) {
      Log::Error(std::string("async operation callback threw: ") + e.what());
    } catch (...) {
      Log::Error("async operation callback threw");
    }
  }
}

void AsyncOp::OnCompleted(std::function<void(const AsyncOp&)> callback) {
  if (!callback) return;
  if (!state_->done) {
    state_->callbacks.push_back(std::move(callback));
    return;
  }
  // The operation has already ended, so the callback runs before OnCompleted returns.
  try {
    callback(*this);
  } catch (const std::exception& e) {
    Log::Error(std::string("async operation callback threw: ") + e.what());
  } catch (...) {
    Log::Error("async operation callback threw");
  }
}

}  // namespace qv
