#pragma once
// The narrow door to the Java side of the application: bind a class by name and call its static
// methods. On a device this sits on JNI; on the desktop a simulation answers; tests use a recorder.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

// Package id under which the Java classes live; a build setting of the application.
inline constexpr std::string_view kJavaPackageId = "com.quorvel.game";

// "<package>.<relative name>", e.g. "com.quorvel.game.util.Utility".
std::string JavaClassName(std::string_view relative_name,
                          std::string_view package_id = kJavaPackageId);

// One argument or result of a static call. monostate stands for void or a Java null.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;
using JavaArgs = std::vector<JavaValue>;

enum class JavaType { kVoid, kString, kBool, kInt, kLong, kFloat, kDouble };

// A bound Java class. Implementations may derive to carry their own handle.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  virtual ~JavaClass() = default;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class JavaInterop {
 public:
  virtual ~JavaInterop() = default;

  // Whether this is the Android runtime (some bridge operations are answered only there).
  virtual bool IsAndroid() const = 0;
  // nullptr when the class cannot be found.
  virtual std::shared_ptr<const JavaClass> BindClass(const std::string& class_name) = 0;
  // Calls a static method. A call that fails on the Java side (no such method, an exception)
  // gives monostate; callers read that as the result type's empty value.
  virtual JavaValue CallStatic(const JavaClass& cls, const std::string& method, JavaType result,
                               const JavaArgs& args) = 0;
  // Advances whatever the Java side does later (simulated delays). Called once per frame with
  // unscaled seconds: the platform does not pause with the game.
  virtual void Tick(double /*unscaled_dt*/) {}

  // Typed calls. A result of another type than asked for counts as the empty value.
  void CallVoid(const JavaClass& cls, const std::string& method, const JavaArgs& args = {});
  std::optional<std::string> CallString(const JavaClass& cls, const std::string& method,
                                        const JavaArgs& args = {});
  bool CallBool(const JavaClass& cls, const std::string& method, const JavaArgs& args = {});
  int32_t CallInt(const JavaClass& cls, const std::string& method, const JavaArgs& args = {});
  int64_t CallLong(const JavaClass& cls, const std::string& method, const JavaArgs& args = {});
  float CallFloat(const JavaClass& cls, const std::string& method, const JavaArgs& args = {});
  double CallDouble(const JavaClass& cls, const std::string& method, const JavaArgs& args = {});
};

}  // namespace qv
