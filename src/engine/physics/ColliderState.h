#pragma once
// engine::detail::ColliderState: what PhysicsWorld keeps of a collider beyond the few flags the
// per-step check reads. Internal to the physics room.
#include <cstdint>
#include <memory>

#include "engine/math/Types.h"
#include "engine/physics/Collider.h"

class btCollisionObject;
class btCollisionShape;

namespace engine::detail {

struct ColliderState {
  ProxyInfo proxy;                            // the user pointer of its own object
  std::unique_ptr<btCollisionObject> object;  // own object: triggers and colliders without a body
  std::uint32_t registration = 0;             // grows on every enable
  const Transform* transform = nullptr;       // its object's, kept at hand
  Rigidbody* body = nullptr;                  // attached body as of the last physics sync
  std::unique_ptr<btCollisionShape> shape;

  ~ColliderState();
};

}  // namespace engine::detail
