#include "input/swerve/SwerveInputRotate.h"

#include "engine/core/World.h"
#include "framework/signals/LevelSignals.h"
#include "input/detail/NotInjected.h"

namespace Qorvex {

void SwerveInputRotate::OnEnable() {
  if (!_signalBus || !_swerveInput) {
    detail::ReportNotInjected(*this, "SwerveInputRotate", "an ISwerveInput and the signal bus");
    return;
  }
  _signalBus->Subscribe<LevelStartSignal>(this, &SwerveInputRotate::AllowMove);
  _signalBus->Subscribe<LevelCompleteSignal>(this, &SwerveInputRotate::StopMove);
  _signalBus->Subscribe<LevelFailSignal>(this, &SwerveInputRotate::StopMove);
}

void SwerveInputRotate::OnDisable() {
  if (!_signalBus) return;
  _signalBus->TryUnsubscribe<LevelStartSignal>(this, &SwerveInputRotate::AllowMove);
  _signalBus->TryUnsubscribe<LevelCompleteSignal>(this, &SwerveInputRotate::StopMove);
  _signalBus->TryUnsubscribe<LevelFailSignal>(this, &SwerveInputRotate::StopMove);
}

void SwerveInputRotate::Update() {
  if (!_canMove || !_swerveInput) return;
  engine::Transform* turned = target.Get();
  if (!turned) return;
  const float degrees = _swerveInput->MoveFactor().x * GetWorld().GetTime().DeltaTime() * slideSensitivity;
  turned->Rotate(engine::Vector3(0.0f, degrees, 0.0f));
}

}  // namespace Qorvex
