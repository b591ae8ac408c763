// The three collider shapes: their authored parameters and their Bullet shapes.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  // btBoxShape takes half extents. The absolute value keeps them positive under a mirrored scale:
  // size 2 at scale -3 gives 3.
  const Vector3 half = glm::abs(size * scale) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  const Vector3 s = glm::abs(scale);
  // With radius 0.5 and scale (1, 2, -4) the largest magnitude is 4, so the sphere's radius is 2.
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({s.x, s.y, s.z}));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    Log::Warning("CapsuleCollider on '{}': direction {} is not 0 (x), 1 (y) or 2 (z); using 1", Name(),
                 direction);
    axis = 1;
  }
  const Vector3 s = glm::abs(scale);
  // The radius follows the larger scale of the two axes across the capsule; the scale along it
  // affects only the height.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  const float r = std::abs(radius) * across;
  // Bullet measures the straight part only; our height includes both caps.
  const float straight = std::max(0.0f, std::abs(height) * s[axis] - 2.0f * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  // Bullet's plain capsule stands along y.
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
