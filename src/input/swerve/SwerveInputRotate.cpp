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
  _signalBus->Subscribe<LevelStartSignal, &SwerveInputRotate::AllowMove>(this);
  _signalBus->Subscribe<LevelCompleteSignal, &SwerveInputRotate::StopMove>(this);
  _signalBus->Subscribe<LevelFailSignal, &SwerveInputRotate::StopMove>(this);
}

void SwerveInputRotate::OnDisable() {
  if (!_signalBus) return;
  _signalBus->TryUnsubscribe<LevelStartSignal, &SwerveInputRotate::AllowMove>(this);
  _signalBus->TryUnsubscribe<LevelCompleteSignal, &SwerveInputRotate::StopMove>(this);
  _signalBus->TryUnsubscribe<LevelFailSignal, &SwerveInputRotate::StopMove>(this);
}

void SwerveInputRotate::Update() {
  if (!_canMove || !_swerveInput) return;
  engine::Transform* turned = target.Get();
  if (!turned) return;
  const float degrees = _swerveInput->MoveFactor().x * GetWorld().GetTime().DeltaTime() * slideSensitivity;
  turned->Rotate(engine::Vector3(0.0f, degrees, 0.0f));
}

}  // namespace Qorvex
