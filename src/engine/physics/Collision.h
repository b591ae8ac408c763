#pragma once
// engine::Collision: what a behaviour is told about a contact between two solid colliders
// (OnCollisionEnter / Stay / Exit). Seen from the receiving side: `collider`, `gameObject` and
// `rigidbody` are the *other* side's. Valid only during the callback; keep a Ref for longer.
#include "engine/math/Types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // the body it belongs to, or null for a collider without one
  Vector3 point{0.0f};               // deepest contact point in world space (zero on exit)
  Vector3 normal{0.0f};              // world direction from the other collider towards the receiver
  float separation = 0.0f;           // negative while the shapes overlap
  Vector3 relativeVelocity{0.0f};    // receiver's velocity minus the other's at the step
};

}  // namespace engine
