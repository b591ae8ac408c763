/*
 * Turns the compiler's encoded type names into readable ones, keeping each TypeInfo's result after
 * the first request.
 */
#include "engine/di/TypeId.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::di {

std::string DemangledName(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so it must be released with free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

const std::string& TypeInfo::Name() const {
  if (name_.empty()) name_ = DemangledName(info_);
  return name_;
}

}  // namespace engine::di
