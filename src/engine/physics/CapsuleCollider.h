#pragma once
// engine::CapsuleCollider: a capsule around `center` along local axis `direction` (0 x, 1 y, 2 z).
// `height` is the full length including both caps; a height below twice the radius gives a sphere.
// The radius scales with the larger of the two other scale components, the height with the axis's.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}

  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
};

}  // namespace engine
