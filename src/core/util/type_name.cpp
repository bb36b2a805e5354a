/*
 * Turns a type_info into a short display name by demangling it and then cutting qualifiers out of
 * the text.
 */
#include "core/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace qv {
namespace {

void EraseAll(std::string& text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as deleter; on failure the
  // raw name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  EraseAll(name, "(anonymous namespace)::");
  // Drop the qualifiers of the outer name; those inside template arguments stay.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    char c = name[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // Only a "::" outside brackets moves start, so a::Box<b::C> becomes Box<b::C>.
    if (depth == 0 && c == ':' && name[i + 1] == ':') start = i + 2;
  }
  name.erase(0, start);
  EraseAll(name, "qv::");
  return name;
}

}  // namespace qv
