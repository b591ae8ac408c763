/*
 * Level signals on the bus flip one flag, and SteeredTarget() combines that flag with the injected
 * input into a pointer or null. Step() then gives the amount for the frame. A subclass must get a
 * non-null SteeredTarget() before it calls Step(), because Step() dereferences the input without a
 * check.
 */
#include "input/swerve/SwerveSteering.h"

#include "engine/core/World.h"
#include "framework/signals/LevelSignals.h"
#include "input/detail/NotInjected.h"

namespace Qorvex {

void SwerveSteering::OnEnable() {
  if (!_signalBus || !_swerveInput) {
    detail::ReportNotInjected(*this, typeName_, "an ISwerveInput and the signal bus");
    return;
  }
  _signalBus->Subscribe<LevelStartSignal, &SwerveSteering::AllowMove>(this);
  _signalBus->Subscribe<LevelCompleteSignal, &SwerveSteering::StopMove>(this);
  _signalBus->Subscribe<LevelFailSignal, &SwerveSteering::StopMove>(this);
}

// OnEnable also returns early when only the input is missing, so the bus can be set here with
// nothing subscribed.
void SwerveSteering::OnDisable() {
  if (!_signalBus) return;
  _signalBus->TryUnsubscribe<LevelStartSignal, &SwerveSteering::AllowMove>(this);
  _signalBus->TryUnsubscribe<LevelCompleteSignal, &SwerveSteering::StopMove>(this);
  _signalBus->TryUnsubscribe<LevelFailSignal, &SwerveSteering::StopMove>(this);
}

engine::Transform* SwerveSteering::SteeredTarget() const {
  if (!_canMove || !_swerveInput) return nullptr;
  return target.Get();
}

// A factor of 10, a frame of 0.02 s and a sensitivity of 0.5 give 10 × 0.02 × 0.5 = 0.1.
float SwerveSteering::Step() const {
  return _swerveInput->MoveFactor().x * GetWorld().GetTime().DeltaTime() * slideSensitivity;
}

}  // namespace Qorvex
