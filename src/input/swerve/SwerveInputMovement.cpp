/*
 * Moves the target by the steering step unless that would carry this object past a bound.
 */
#include "input/swerve/SwerveInputMovement.h"

namespace Qorvex {

void SwerveInputMovement::Update() {
  engine::Transform* moved = SteeredTarget();
  if (!moved) return;
  const float d = Step();
  const float x = GetTransform().LocalPosition().x + d;
  // With moveMax 2, x at 1.9 and d 0.2, the whole step is refused and x stays 1.9.
  if (x < -moveMax || x > moveMax) return;
  moved->Translate(engine::Vector3(d, 0.0f, 0.0f));
}

}  // namespace Qorvex
