#include "input/runner/SwerveInput.h"

#include "framework/signals/RunnerSignals.h"

namespace Qorvex::Runner {

void SwerveInput::Construct(engine::signals::SignalBus& signalBus, engine::di::Container& container) {
  _signalBus = &signalBus;
  Attach(container.GetWorld().Module<engine::Input>());
}

void SwerveInput::Initialize() {
  _canTakeInput = true;
  _signalBus->Subscribe<RunnerSignals::StartRunSignal>(this, &SwerveInput::StartTakingInput);
  _signalBus->Subscribe<RunnerSignals::StopRunSignal>(this, &SwerveInput::StopTakingInput);
}

void SwerveInput::Dispose() {
  _signalBus->Unsubscribe<RunnerSignals::StartRunSignal>(this, &SwerveInput::StartTakingInput);
  _signalBus->Unsubscribe<RunnerSignals::StopRunSignal>(this, &SwerveInput::StopTakingInput);
}

}  // namespace Qorvex::Runner
