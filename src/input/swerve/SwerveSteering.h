#pragma once
// Qorvex::SwerveSteering: what the framework's two swerve followers share. While enabled it listens
// to LevelStartSignal (may steer) and LevelCompleteSignal / LevelFailSignal (may not); Step() is this
// frame's amount, MoveFactor.x × frame time × slideSensitivity. SwerveInputMovement applies it as a
// sideways move, SwerveInputRotate as a turn.
//
// Injected fields: _swerveInput (ISwerveInput), _signalBus. Not injected, it logs once and stays still.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "input/swerve/ISwerveInput.h"

namespace Qorvex {

class SwerveSteering : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float slideSensitivity = 0.5f;

  bool CanMove() const { return _canMove; }

 protected:
  explicit SwerveSteering(const char* typeName) : typeName_(typeName) {}

  void OnEnable() override;
  void OnDisable() override;
  // Whether to steer this frame, and what: the target when it may steer and still exists.
  engine::Transform* SteeredTarget() const;
  float Step() const;

 private:
  friend void RegisterInputInjectors();
  void AllowMove() { _canMove = true; }
  void StopMove() { _canMove = false; }

  const char* typeName_;
  ISwerveInput* _swerveInput = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;
  bool _canMove = false;
  engine::signals::SignalSubscriptions subscriptions_;
};

}  // namespace Qorvex
