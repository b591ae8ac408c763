#include "look/variety/Spin.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

namespace Farebolt::Look {

void Spin::Update() {
  const float by = degreesPerSecond * GetWorld().GetTime().DeltaTime();
  if (by == 0.0f) return;
  engine::Transform& t = GetTransform();
  // About the parent's up, before the object's own turn: a disc laid on its side still turns like a
  // coin on its edge.
  t.SetLocalRotation(engine::rotation::AngleAxis(by, engine::Vector3(0.0f, 1.0f, 0.0f)) * t.LocalRotation());
}

}  // namespace Farebolt::Look
