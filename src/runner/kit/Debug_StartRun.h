#pragma once
// Qorvex::Runner::Debug_StartRun: starts a run in a kit scene without the level flow. On the first
// frame the primary pointer goes down it sets _started and fires StartRunSignal; later presses do
// nothing. Injected: _signalBus (without one it does nothing).
#include "engine/core/Behaviour.h"
#include "engine/signals/SignalBus.h"

namespace Qorvex::Runner {

class Debug_StartRun : public engine::Behaviour {
 public:
  engine::signals::SignalBus* _signalBus = nullptr;
  bool _started = false;

  void Update() override;
};

}  // namespace Qorvex::Runner
