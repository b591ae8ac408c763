/*
 * Connects the shared swerve step to the runner's start and stop signals. Construct must run
 * first, since it stores the bus and hands the core its pointer source.
 */
#include "input/runner/SwerveInput.h"

#include "framework/signals/RunnerSignals.h"

namespace Qorvex::Runner {

void SwerveInput::Construct(engine::signals::SignalBus& signalBus, engine::di::Container& container) {
  _signalBus = &signalBus;
  Attach(container.GetWorld().Module<engine::Input>());
}

void SwerveInput::Initialize() {
  // Input is open before the first StartRunSignal; the screen needs no reading here because Attach
  // has done it.
  _canTakeInput = true;
  _signalBus->Subscribe<RunnerSignals::StartRunSignal, &SwerveInput::StartTakingInput>(this);
  _signalBus->Subscribe<RunnerSignals::StopRunSignal, &SwerveInput::StopTakingInput>(this);
}

void SwerveInput::Dispose() {
  _signalBus->Unsubscribe<RunnerSignals::StartRunSignal, &SwerveInput::StartTakingInput>(this);
  _signalBus->Unsubscribe<RunnerSignals::StopRunSignal, &SwerveInput::StopTakingInput>(this);
}

}  // namespace Qorvex::Runner
