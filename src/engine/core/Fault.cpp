/*
 * Turns the exception being handled into one logged error. WhatIsThrown rethrows it to learn its
 * type and text. Both reports are noexcept, so they swallow a failure in building the message,
 * which would otherwise terminate the program.
 */
#include "engine/core/Fault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The demangled buffer is malloc'ed, hence std::free; if demangling fails, the raw type name is
// returned.
std::string Readable(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// What the exception being handled says.
std::string WhatIsThrown() {
  // A bare throw with no exception being handled calls std::terminate.
  try {
    throw;
  } catch (const std::exception& e) {
    // typeid on the reference gives the dynamic type, so a std::logic_error is named as itself.
    return Readable(typeid(e)) + ": " + e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

void ReportFault(const Component& component, std::string_view callback) noexcept {
  try {
    Log::Error("'{}' ({}): {} threw {}; the frame goes on", component.Name(), Readable(typeid(component)),
               callback, WhatIsThrown());
  } catch (...) {
    // Nothing more can be said when even the message cannot be made.
  }
}

void ReportFault(std::string_view where) noexcept {
  try {
    Log::Error("{} threw {}; the frame goes on", where, WhatIsThrown());
  } catch (...) {
  }
}

}  // namespace engine
