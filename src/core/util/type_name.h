#pragma once
// Readable names of C++ types, for objects named after their class and for diagnostics.
#include <string>
#include <typeinfo>

namespace qv {

// The demangled name of the type without its namespaces or enclosing classes ("TriggerManager",
// "int", "vector<int, std::allocator<int> >"), the name an object made for the type is given.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ReadableTypeName(typeid(T));
}

}  // namespace qv
