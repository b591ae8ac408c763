#pragma once
// Qorvex::SwerveInputRotate: turns `target` about its own y axis by the swerve input's horizontal
// factor: MoveFactor.x × frame time × slideSensitivity degrees every frame while it may turn.
// Listens as SwerveInputMovement does: LevelStartSignal allows turning, LevelCompleteSignal and
// LevelFailSignal stop it, while enabled.
//
// Injected fields: _swerveInput (ISwerveInput), _signalBus. Not injected, it logs once and stays still.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/signals/SignalBus.h"
#include "input/swerve/ISwerveInput.h"

namespace Qorvex {

class SwerveInputRotate : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float slideSensitivity = 0.5f;

  bool CanMove() const { return _canMove; }

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterInputInjectors();
  void AllowMove() { _canMove = true; }
  void StopMove() { _canMove = false; }

  ISwerveInput* _swerveInput = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;
  bool _canMove = false;
};

}  // namespace Qorvex
