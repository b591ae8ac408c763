/*
 * Installs the signal bus for the container and declares the swipe record with the default policy.
 */
#include "framework/installers/SwipeInputInstaller.h"

#include "framework/signals/SignalBusInstaller.h"

namespace Qorvex {

void SwipeInputInstaller::InstallBindings(engine::di::Container& container) {
  SignalBusInstaller::Install(container).DeclareSignal<SwipeGestureSignal>();
}

}  // namespace Qorvex
