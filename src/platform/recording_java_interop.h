#pragma once
// A Java side for tests: answers from a fixed table, remembers every call with its class, method
// and arguments, fails chosen class bindings, and posts messages as if the Java side sent them.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/java_interop.h"

namespace qv {

class RecordingJavaInterop : public JavaInterop {
 public:
  struct Call {
    std::string class_name;  // full Java class name
    std::string method;
    JavaType result = JavaType::kVoid;
    JavaArgs args;
  };

  void SetAndroid(bool on) { android_ = on; }
  // The named class (full name) will fail to bind.
  void FailBinding(std::string class_name) { failing_.insert(std::move(class_name)); }
  // Fixed answer for a method of a class (full name); unanswered calls give monostate.
  void SetAnswer(std::string class_name, std::string method, JavaValue answer);
  // Posts a message on the main-thread queue, as the Java side would.
  void InjectMessage(std::string_view object, std::string_view method, std::string_view text = {});

  const std::vector<Call>& calls() const { return calls_; }
  const std::vector<std::string>& bind_attempts() const { return bind_attempts_; }
  void ClearCalls() { calls_.clear(); }

  bool IsAndroid() const override { return android_; }
  std::shared_ptr<const JavaClass> BindClass(const std::string& class_name) override;
  JavaValue CallStatic(const JavaClass& cls, const std::string& method, JavaType result,
                       const JavaArgs& args) override;

 private:
  bool android_ = true;
  std::set<std::string> failing_;
  std::map<std::pair<std::string, std::string>, JavaValue> answers_;
  std::vector<Call> calls_;
  std::vector<std::string> bind_attempts_;
};

}  // namespace qv
