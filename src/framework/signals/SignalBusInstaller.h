#pragma once
// Qorvex::SignalBusInstaller: gives a container its signal bus, for installers that declare signals.
//
// Install(container) binds a bus in that container, as a single instance the container owns, and
// returns it for the declarations. A container whose parent has a bus gets a child of it, so a
// level scene sees the project's level records and its own game records, and its declarations go
// away with the scene. A second call for the same container (two installers of one scene that
// both declare signals) returns the bus already bound there instead of binding another.
// Call it from InstallBindings only: the container must not have started.
#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"

namespace Qorvex {

class SignalBusInstaller {
 public:
  static engine::signals::SignalBus& Install(engine::di::Container& container);
};

}  // namespace Qorvex
