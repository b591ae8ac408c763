#pragma once
// Qorvex::SwerveInputRotate: turns `target` about its own y axis by the swerve input's horizontal
// factor: Step() degrees every frame while it may turn. Listens as every SwerveSteering does.
#include "input/swerve/SwerveSteering.h"

namespace Qorvex {

class SwerveInputRotate : public SwerveSteering {
 public:
  SwerveInputRotate() : SwerveSteering("SwerveInputRotate") {}

  void Update() override;
};

}  // namespace Qorvex
