#pragma once
// Qorvex::SwipeInputInstaller: the installer asset of the swipe input. It declares its one record,
// SwipeGestureSignal, with a required subscriber, on its container's bus, and binds nothing else.
#include "engine/di/InstallerAsset.h"
#include "framework/signals/SwipeDirection.h"

namespace Qorvex {

class SwipeInputInstaller : public engine::di::InstallerAsset {
 public:
  struct SwipeGestureSignal {
    Qorvex::SwipeDirection SwipeDirection = Qorvex::SwipeDirection::None;
  };

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Qorvex
