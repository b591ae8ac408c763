#pragma once
// Qorvex::SwerveInputMovement: moves `target` sideways by the swerve input's horizontal factor.
//
// Listens as every SwerveSteering does. Every frame while it may move: d = Step(); when this
// component's own object's local x + d stays within [−moveMax, moveMax] (bounds included), `target`
// is translated by d along its own x axis, otherwise nothing moves that frame. The bound is tested on
// the own object and the step applied to `target`: the two are the same object, or the target is its
// parent.
#include "input/swerve/SwerveSteering.h"

namespace Qorvex {

class SwerveInputMovement : public SwerveSteering {
 public:
  SwerveInputMovement() : SwerveSteering("SwerveInputMovement") {}

  float moveMax = 2.0f;

  void Update() override;
};

}  // namespace Qorvex
