#pragma once
// Qorvex::SwerveInputMovement: moves `target` sideways by the swerve input's horizontal factor.
//
// While enabled it listens to LevelStartSignal (may move) and LevelCompleteSignal / LevelFailSignal
// (may not). Every frame while it may move: d = MoveFactor.x × frame time × slideSensitivity; when
// this component's own object's local x + d stays within [−moveMax, moveMax] (bounds included),
// `target` is translated by d along its own x axis, otherwise nothing moves that frame. The bound
// is tested on the own object and the step applied to `target`: the two are the same object, or
// the target is its parent.
//
// Injected fields: _swerveInput (ISwerveInput), _signalBus. Not injected, it logs once and stays still.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/signals/SignalBus.h"
#include "input/swerve/ISwerveInput.h"

namespace Qorvex {

class SwerveInputMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float slideSensitivity = 0.5f;
  float moveMax = 2.0f;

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
