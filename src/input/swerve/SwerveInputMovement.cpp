#include "input/swerve/SwerveInputMovement.h"

#include "engine/core/World.h"
#include "framework/signals/LevelSignals.h"
#include "input/detail/NotInjected.h"

namespace Qorvex {

void SwerveInputMovement::OnEnable() {
  if (!_signalBus || !_swerveInput) {
    detail::ReportNotInjected(*this, "SwerveInputMovement", "an ISwerveInput and the signal bus");
    return;
  }
  _signalBus->Subscribe<LevelStartSignal, &SwerveInputMovement::AllowMove>(this);
  _signalBus->Subscribe<LevelCompleteSignal, &SwerveInputMovement::StopMove>(this);
  _signalBus->Subscribe<LevelFailSignal, &SwerveInputMovement::StopMove>(this);
}

void SwerveInputMovement::OnDisable() {
  if (!_signalBus) return;
  _signalBus->TryUnsubscribe<LevelStartSignal, &SwerveInputMovement::AllowMove>(this);
  _signalBus->TryUnsubscribe<LevelCompleteSignal, &SwerveInputMovement::StopMove>(this);
  _signalBus->TryUnsubscribe<LevelFailSignal, &SwerveInputMovement::StopMove>(this);
}

void SwerveInputMovement::Update() {
  if (!_canMove || !_swerveInput) return;
  engine::Transform* moved = target.Get();
  if (!moved) return;
  const float d = _swerveInput->MoveFactor().x * GetWorld().GetTime().DeltaTime() * slideSensitivity;
  const float x = GetTransform().LocalPosition().x + d;
  if (x < -moveMax || x > moveMax) return;
  moved->Translate(engine::Vector3(d, 0.0f, 0.0f));
}

}  // namespace Qorvex
