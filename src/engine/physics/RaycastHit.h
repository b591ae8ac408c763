#pragma once
// engine::RaycastHit: the nearest hit of PhysicsWorld::Raycast.
#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for a collider without a body
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine
