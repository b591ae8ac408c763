#pragma once
// Farebolt::Debug::DebugOptionsStartup: starts the testers' debug options (DebugOptions::OnStartup)
// once the first scene has loaded: the boot scene carries it, and its Start runs after that scene has
// loaded. One start per world.
#include "engine/core/Behaviour.h"

namespace Farebolt::Debug {

class DebugOptionsStartup : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Farebolt::Debug
