#include "input/swerve/SwerveInput.h"

#include "framework/signals/LevelSignals.h"

namespace Qorvex {

void SwerveInput::Construct(engine::signals::SignalBus& signalBus, HapticsManager& hapticsManager,
                            engine::di::Container& container) {
  _signalBus = &signalBus;
  _hapticsManager = &hapticsManager;
  Attach(container.GetWorld().Module<engine::Input>());
}

void SwerveInput::Initialize() {
  _canTakeInput = true;
  _signalBus->Subscribe<LevelStartSignal>(this, &SwerveInput::StartTakingInput);
  _signalBus->Subscribe<LevelFailSignal>(this, &SwerveInput::StopTakingInput);
  _signalBus->Subscribe<LevelCompleteSignal>(this, &SwerveInput::StopTakingInput);
}

void SwerveInput::Dispose() {
  _signalBus->Unsubscribe<LevelStartSignal>(this, &SwerveInput::StartTakingInput);
  _signalBus->Unsubscribe<LevelFailSignal>(this, &SwerveInput::StopTakingInput);
  _signalBus->Unsubscribe<LevelCompleteSignal>(this, &SwerveInput::StopTakingInput);
}

}  // namespace Qorvex
