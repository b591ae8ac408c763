#pragma once
// Qorvex::Runner::SwerveInputMovement: the runner's sideways steering. Unlike the framework's, it
// limits the step per frame and stops exactly at the bound instead of refusing the step.
//
// While enabled it listens: StartRunSignal → StartMove; BonusReachedSignal and StopRunSignal →
// StopMove. Every frame while it may move:
//   s = clamp(MoveFactor.x, ±deltaMoveMax) × frame time
//   when this object's local x + s passes ±moveMax, s is cut to end on that bound
//   `target` is translated by s along its own x axis (SideMove() reads s afterwards)
//   this object's local x is clamped to [−moveMax, moveMax]
//
// Injected fields: _swerveInput (the runner SwerveInput), _signalBus. Not injected, it logs once
// and stays still.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "input/runner/ISwerveSideMove.h"
#include "input/runner/SwerveInput.h"

namespace Qorvex {
void RegisterInputInjectors();
}

namespace Qorvex::Runner {

class SwerveInputMovement : public engine::Behaviour, public ISwerveSideMove {
 public:
  engine::Ref<engine::Transform> target;
  float deltaMoveMax = 50.0f;  // reference pixels per frame
  float moveMax = 2.0f;

  // The sideways distance applied in the last frame it moved.
  float SideMove() const override { return _sideMove; }
  bool CanMove() const { return _canMove; }
  void StartMove() { _canMove = true; }
  void StopMove() { _canMove = false; }

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Qorvex::RegisterInputInjectors();

  SwerveInput* _swerveInput = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;
  bool _canMove = false;
  float _sideMove = 0.0f;
  engine::signals::SignalSubscriptions subscriptions_;
};

}  // namespace Qorvex::Runner
