#pragma once
// engine::BoxCollider: a box of `size` (full edge lengths, local units) around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}

  Vector3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
};

}  // namespace engine
