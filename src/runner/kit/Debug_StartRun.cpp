/*
 * Polls the pointer each frame until one press has fired the start signal.
 */
#include "runner/kit/Debug_StartRun.h"

#include "engine/core/World.h"
#include "engine/pointer/Input.h"
#include "framework/signals/RunnerSignals.h"

namespace Qorvex::Runner {

void Debug_StartRun::Update() {
  // Without a bus _started stays false, so a press still counts once a bus has been set.
  if (_started || !_signalBus) return;
  if (!GetWorld().Module<engine::Input>().PointerWentDown()) return;
  _started = true;
  _signalBus->Fire<RunnerSignals::StartRunSignal>();
}

}  // namespace Qorvex::Runner
