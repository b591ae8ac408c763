#pragma once
// engine::ContainFault: runs one of a component's callbacks (Awake, Start, Update, OnDestroy, ...)
// so that an exception it throws ends that call only. The exception is logged as an error naming
// the object, the component's type and the callback, and the caller (the frame, a lifecycle
// change, a teardown) goes on. One failing behaviour must not end the game.
//
// Needs nothing; costs nothing while no exception is thrown.
#include <string_view>

namespace engine {

class Component;

// Logs the exception being handled (call from a catch block only).
void ReportFault(const Component& component, std::string_view callback) noexcept;
// Logs the exception being handled for a callback that belongs to no component (a phase hook).
void ReportFault(std::string_view where) noexcept;

template <class F>
bool ContainFault(const Component& component, std::string_view callback, F&& call) noexcept {
  try {
    call();
    return true;
  } catch (...) {
    ReportFault(component, callback);
    return false;
  }
}

}  // namespace engine
