/*
 * Connects the shared swerve step to the level signals and stores the haptics that a new touch
 * plays. Construct must run before Initialize and the first Tick, as both the bus and the haptics
 * manager are used unchecked.
 */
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
  _signalBus->Subscribe<LevelStartSignal, &SwerveInput::StartTakingInput>(this);
  _signalBus->Subscribe<LevelFailSignal, &SwerveInput::StopTakingInput>(this);
  _signalBus->Subscribe<LevelCompleteSignal, &SwerveInput::StopTakingInput>(this);
}

// Mirrors Initialize pair by pair: a subscription added there needs its removal here, since the
// bus was given this object as the receiver.
void SwerveInput::Dispose() {
  _signalBus->Unsubscribe<LevelStartSignal, &SwerveInput::StartTakingInput>(this);
  _signalBus->Unsubscribe<LevelFailSignal, &SwerveInput::StopTakingInput>(this);
  _signalBus->Unsubscribe<LevelCompleteSignal, &SwerveInput::StopTakingInput>(this);
}

}  // namespace Qorvex
