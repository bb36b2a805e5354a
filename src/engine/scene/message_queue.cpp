/*
 * Keeps two process-wide lists, messages and actions, behind one mutex; producers append under the
 * lock and a drain takes the whole list out, so the caller works through its batch with the lock
 * released.
 */
#include "engine/scene/message_queue.h"

#include <mutex>
#include <utility>

namespace qv {
namespace {
std::mutex g_mu;
std::vector<QueuedMessage> g_messages;
std::vector<std::function<void()>> g_actions;
}  // namespace

void MessageQueue::Post(QueuedMessage message) {
  std::lock_guard lock(g_mu);
  g_messages.push_back(std::move(message));
}
void MessageQueue::PostAction(std::function<void()> action) {
  std::lock_guard lock(g_mu);
  g_actions.push_back(std::move(action));
}
std::vector<QueuedMessage> MessageQueue::DrainMessages() {
  std::lock_guard lock(g_mu);
  // Leaves an empty list behind, so a Post made while the caller handles this batch lands in the
  // next drain.
  return std::exchange(g_messages, {});
}
std::vector<std::function<void()>> MessageQueue::DrainActions() {
  std::lock_guard lock(g_mu);
  return std::exchange(g_actions, {});
}
void MessageQueue::Clear() {
  std::lock_guard lock(g_mu);
  g_messages.clear();
  g_actions.clear();
}

}  // namespace qv
