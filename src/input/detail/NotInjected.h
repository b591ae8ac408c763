#pragma once
// Qorvex::detail::ReportNotInjected: the one error line of an input component that was made
// without its container (added in code and never injected, or its scene's installers missing).
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Qorvex::detail {

inline void ReportNotInjected(const engine::Component& component, const char* type, const char* needs) {
  engine::Log::Error(
      "{} on '{}': not injected, so it does nothing; it needs {} from its scene's container (inject the "
      "object before it awakes, or let the scene load do it)",
      type, component.Name(), needs);
}

}  // namespace Qorvex::detail
