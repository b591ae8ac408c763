/*
 * Keeps one may-steer flag, driven by level signals, and gives subclasses the target to move and
 * this frame's amount.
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
  subscriptions_.Subscribe<LevelStartSignal, &SwerveSteering::AllowMove>(*_signalBus, this);
  subscriptions_.Subscribe<LevelCompleteSignal, &SwerveSteering::StopMove>(*_signalBus, this);
  subscriptions_.Subscribe<LevelFailSignal, &SwerveSteering::StopMove>(*_signalBus, this);
}

void SwerveSteering::OnDisable() { subscriptions_.Clear(); }

engine::Transform* SwerveSteering::SteeredTarget() const {
  if (!_canMove || !_swerveInput) return nullptr;
  return target.Get();
}

float SwerveSteering::Step() const {
  // Reads _swerveInput without a null check, so call it only once SteeredTarget() has returned a
  // target. A factor of 4 over 0.02 s at sensitivity 0.5 gives 0.04.
  return _swerveInput->MoveFactor().x * GetWorld().GetTime().DeltaTime() * slideSensitivity;
}

}  // namespace Qorvex
