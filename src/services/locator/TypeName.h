#pragma once
// TypeName<T>(): the readable, fully qualified name of a type ("Tervalo::Lite::Utils::ISaveSystem"),
// for the messages that name a type (the service locator's warnings, the save system's null-value
// error, the singleton's object name). std::string reads as "string" rather than its long template form.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Tervalo::Lite::detail {

inline std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else
    return Demangle(typeid(T).name());
}

}  // namespace Tervalo::Lite::detail
