#pragma once
// Messages from outside the main thread (the platform layer, finished downloads) wait here until
// the frame loop delivers them on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct QueuedMessage {
  std::string object;  // name of the receiving scene object
  std::string method;  // registered message name
  std::string text;    // the one text argument (may be empty)
};

class MessageQueue {
 public:
  // Thread-safe.
  static void Post(QueuedMessage message);
  // Main-thread work queued from another thread (HTTP completions).
  static void PostAction(std::function<void()> action);
  // Removes and returns everything queued so far, in order of posting.
  static std::vector<QueuedMessage> DrainMessages();
  static std::vector<std::function<void()>> DrainActions();
  static void Clear();
};

}  // namespace qv
