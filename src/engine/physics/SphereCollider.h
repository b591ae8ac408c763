#pragma once
// engine::SphereCollider: a sphere of `radius` around `center`. Under a non-uniform scale the
// sphere takes the largest scale component (it stays a sphere).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}

  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
};

}  // namespace engine
