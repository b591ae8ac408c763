#pragma once
// Tervalo::Lite::Bootstrap::BootOptions: how this run boots, set by the executable before the boot
// scene loads (a world module: world.Module<BootOptions>()).
//   skipSplash  the boot loaders start the level load on the first frame without playing the splash
//               video (the announcement and the minimum wait still happen, so the save file and the
//               analytics start as usual)
#include "engine/core/World.h"

namespace Tervalo::Lite::Bootstrap {

class BootOptions final : public engine::WorldModule {
 public:
  explicit BootOptions(engine::World&) {}

  bool skipSplash = false;
};

}  // namespace Tervalo::Lite::Bootstrap
