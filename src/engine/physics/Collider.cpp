/*
 * Ties a collider's lifecycle to its world's PhysicsWorld: enabling adds it, disabling switches it
 * off and destroying removes it.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {
// Defined here, where the Bullet header completes the types its unique_ptrs delete.
ColliderState::~ColliderState() = default;
}  // namespace detail

Collider::Collider(Shape shape) : shapeKind_(shape), state_(std::make_unique<detail::ColliderState>()) {}
Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
  // Starts at the collider's own object; a disabled body is passed over, so one further up can
  // still be found.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    for (const auto& c : t->GetGameObject().Components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnLifecycleEnabled() { GetWorld().Module<PhysicsWorld>().Add(*this); }

void Collider::OnLifecycleDisabled() {
  if (auto* physics = GetWorld().FindModule<PhysicsWorld>()) physics->SwitchOff(*this);
}

void Collider::OnLifecycleDestroyed() {
  if (auto* physics = GetWorld().FindModule<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine
