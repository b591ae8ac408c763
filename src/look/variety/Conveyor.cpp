/*
 * Slides children along local z, wrapping each at the set length.
 */
#include "look/variety/Conveyor.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Farebolt::Look {

float Conveyor::Wrap(float z, float by, float length) {
  if (length <= 0.0f) return z;
  // fmod keeps the sign of its first argument, so a backward move can come out negative: z 1, by
  // -3, length 12 gives -2, then 10.
  const float moved = std::fmod(z + by, length);
  return moved < 0.0f ? moved + length : moved;
}

void Conveyor::Update() {
  const float by = speed * GetWorld().GetTime().DeltaTime();
  if (by == 0.0f) return;
  for (engine::Transform* child : GetTransform().Children()) {
    engine::Vector3 p = child->LocalPosition();
    p.z = Wrap(p.z, by, length);
    child->SetLocalPosition(p);
  }
}

}  // namespace Farebolt::Look
