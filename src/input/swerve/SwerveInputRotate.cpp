/*
 * Turns the steered target about y each frame; the null check also guards Step(), which reads the
 * input unchecked.
 */
#include "input/swerve/SwerveInputRotate.h"

namespace Qorvex {

void SwerveInputRotate::Update() {
  engine::Transform* turned = SteeredTarget();
  if (!turned) return;
  turned->Rotate(engine::Vector3(0.0f, Step(), 0.0f));
}

}  // namespace Qorvex
