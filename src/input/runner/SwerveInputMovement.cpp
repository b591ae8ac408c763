/*
 * Steers a runner sideways from the swerve input, between the start signal and a stop or bonus
 * signal. Update computes a bounded step from this object's local x but applies it to target,
 * which may be another transform.
 */
#include "input/runner/SwerveInputMovement.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/signals/RunnerSignals.h"
#include "input/detail/NotInjected.h"

namespace Qorvex::Runner {

void SwerveInputMovement::OnEnable() {
  if (!_signalBus || !_swerveInput) {
    Qorvex::detail::ReportNotInjected(*this, "Qorvex::Runner::SwerveInputMovement",
                                      "the runner SwerveInput and the signal bus");
    return;
  }
  subscriptions_.Subscribe<RunnerSignals::StartRunSignal, &SwerveInputMovement::StartMove>(*_signalBus, this);
  subscriptions_.Subscribe<RunnerSignals::BonusReachedSignal, &SwerveInputMovement::StopMove>(*_signalBus,
                                                                                              this);
  subscriptions_.Subscribe<RunnerSignals::StopRunSignal, &SwerveInputMovement::StopMove>(*_signalBus, this);
}

void SwerveInputMovement::OnDisable() { subscriptions_.Clear(); }

void SwerveInputMovement::Update() {
  if (!_canMove || !_swerveInput) return;
  // min/max rather than std::clamp: a negative limit in content must not be undefined behaviour.
  const float factor = std::max(-deltaMoveMax, std::min(_swerveInput->MoveFactor().x, deltaMoveMax));
  // With a factor limited to 50 and a 0.02 s frame, the step is at most 1 unit.
  _sideMove = factor * GetWorld().GetTime().DeltaTime();
  engine::Transform& own = GetTransform();
  const float x = own.LocalPosition().x;
  // At x = 1.9 with moveMax 2, a step of 0.3 is cut to 0.1.
  if (x + _sideMove > moveMax) _sideMove = moveMax - x;
  if (x + _sideMove < -moveMax) _sideMove = -moveMax - x;
  if (engine::Transform* moved = target.Get()) moved->Translate(engine::Vector3(_sideMove, 0.0f, 0.0f));
  // The position is read again because target may be this same transform, which has just moved.
  engine::Vector3 p = own.LocalPosition();
  p.x = std::max(-moveMax, std::min(p.x, moveMax));
  own.SetLocalPosition(p);
}

}  // namespace Qorvex::Runner
