#pragma once
// engine::signals::TypeName<T>(): a readable, qualified name of a type ("Qorvex::LevelLoadSignal")
// for messages and logs. Demangled once per type and kept for the life of the program, so callers
// may hold on to the reference.
#include <string>
#include <typeinfo>

namespace engine::signals {

namespace detail {
std::string Demangle(const char* mangled);
}  // namespace detail

template <class T>
const std::string& TypeName() {
  static const std::string name = detail::Demangle(typeid(T).name());
  return name;
}

}  // namespace engine::signals
