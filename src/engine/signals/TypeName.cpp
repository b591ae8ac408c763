#include "engine/signals/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::signals::detail {

std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  // A name the demangler cannot read is still unique and better than nothing.
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace engine::signals::detail
