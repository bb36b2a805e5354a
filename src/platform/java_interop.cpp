/*
 * Turns the loosely typed result of CallStatic into plain C++ values. Each typed call passes the
 * JavaType it expects and then reads only the matching variant alternative, so a null, a failed
 * call and a mismatched type all end as the same empty value. Nothing is stored between calls.
 */
#include "platform/java_interop.h"

namespace qv {

// Neither part is checked: an empty package id gives a leading dot, as in ".util.Utility".
std::string JavaClassName(std::string_view relative_name, std::string_view package_id) {
  std::string name(package_id);
  name += '.';
  name += relative_name;
  return name;
}

namespace {
// The match is exact, with no numeric conversion: an int32_t 7 read through CallLong gives 0, not
// 7.
template <typename T>
T As(const JavaValue& value, T empty) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  return empty;
}
}  // namespace

void JavaInterop::CallVoid(const JavaClass& cls, const std::string& method, const JavaArgs& args) {
  CallStatic(cls, method, JavaType::kVoid, args);
}

std::optional<std::string> JavaInterop::CallString(const JavaClass& cls, const std::string& method,
                                                   const JavaArgs& args) {
  JavaValue value = CallStatic(cls, method, JavaType::kString, args);
  // Text keeps null apart from empty: a Java "" comes back as a present empty string, a null as
  // nullopt.
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return std::nullopt;
}

bool JavaInterop::CallBool(const JavaClass& cls, const std::string& method, const JavaArgs& args) {
  return As<bool>(CallStatic(cls, method, JavaType::kBool, args), false);
}

int32_t JavaInterop::CallInt(const JavaClass& cls, const std::string& method,
                             const JavaArgs& args) {
  return As<int32_t>(CallStatic(cls, method, JavaType::kInt, args), 0);
}

int64_t JavaInterop::CallLong(const JavaClass& cls, const std::string& method,
                              const JavaArgs& args) {
  return As<int64_t>(CallStatic(cls, method, JavaType::kLong, args), 0);
}

float JavaInterop::CallFloat(const JavaClass& cls, const std::string& method,
                             const JavaArgs& args) {
  return As<float>(CallStatic(cls, method, JavaType::kFloat, args), 0.0f);
}

double JavaInterop::CallDouble(const JavaClass& cls, const std::string& method,
                               const JavaArgs& args) {
  return As<double>(CallStatic(cls, method, JavaType::kDouble, args), 0.0);
}

}  // namespace qv
