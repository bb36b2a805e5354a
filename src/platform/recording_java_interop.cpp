/*
 * Answers calls from tables filled beforehand and logs them in order. Class names and methods must
 * match exactly, while injected messages take the real queue.
 */
#include "platform/recording_java_interop.h"

#include "engine/scene/message_queue.h"

namespace qv {

void RecordingJavaInterop::SetAnswer(std::string class_name, std::string method, JavaValue answer) {
  answers_[{std::move(class_name), std::move(method)}] = std::move(answer);
}

void RecordingJavaInterop::InjectMessage(std::string_view object, std::string_view method,
                                         std::string_view text) {
  MessageQueue::Post({std::string(object), std::string(method), std::string(text)});
}

std::shared_ptr<const JavaClass> RecordingJavaInterop::BindClass(const std::string& class_name) {
  // Recorded before the failure check, so refused and repeated attempts are listed too.
  bind_attempts_.push_back(class_name);
  if (failing_.count(class_name)) return nullptr;
  return std::make_shared<JavaClass>(class_name);
}

JavaValue RecordingJavaInterop::CallStatic(const JavaClass& cls, const std::string& method,
                                           JavaType result, const JavaArgs& args) {
  // Logged before the lookup, so a call without an answer still shows up in calls().
  calls_.push_back({cls.name(), method, result, args});
  auto it = answers_.find({cls.name(), method});
  if (it == answers_.end()) return std::monostate{};
  return it->second;
}

}  // namespace qv
