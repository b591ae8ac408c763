/*
 * Forwards a component's calls to its Bullet body. Enabling and disabling register it with the
 * world's PhysicsWorld, and the accessors go through Synced(), which applies pending authored
 * changes before handing out the body. When there is no body in Bullet, reads return zero or false
 * and writes do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

// Defined here, where Bullet's types are complete, because the header only forward-declares what
// the unique_ptr members must delete.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnLifecycleEnabled() { GetWorld().Module<PhysicsWorld>().Add(*this); }

void Rigidbody::OnLifecycleDisabled() {
  // FindModule may return null, and unlike Module it does not create a physics world just to leave
  // it.
  if (auto* physics = GetWorld().FindModule<PhysicsWorld>()) physics->Remove(*this);
}

btRigidBody* Rigidbody::Synced() const {
  if (!registered_) return nullptr;
  // Authored values set just before this call (a ragdoll switched to dynamic, then pushed) must
  // be in Bullet first.
  GetWorld().Module<PhysicsWorld>().SyncStructure();
  return inWorld_ ? body_.get() : nullptr;
}

Vector3 Rigidbody::Velocity() const {
  const btRigidBody* b = Synced();
  return b ? FromBt(b->getLinearVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  btRigidBody* b = Synced();
  // After Synced() the applied values are current, so this also honours an isKinematic set just
  // before the call.
  if (!b || applied_.isKinematic) return;
  b->setLinearVelocity(ToBt(velocity));
  b->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  const btRigidBody* b = Synced();
  return b ? FromBt(b->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  btRigidBody* b = Synced();
  if (!b || applied_.isKinematic) return;
  b->setAngularVelocity(ToBt(radiansPerSecond));
  b->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* b = Synced();
  if (!b || applied_.isKinematic) return;
  // With mass 2, an impulse of 6 adds 3 units per second at once, while a force of 6 over a 0.02 s
  // step adds 0.06.
  if (mode == ForceMode::Impulse) {
    b->applyCentralImpulse(ToBt(force));
  } else {
    // Bullet clears accumulated forces after every step: this acts over the next one.
    b->applyCentralForce(ToBt(force));
  }
  b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = Synced();
  return b && !applied_.isKinematic && !b->isActive();
}

void Rigidbody::Sleep() {
  btRigidBody* b = Synced();
  if (!b || applied_.isKinematic) return;
  // Cleared first, so the body does not resume its old motion when something wakes it.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Synced(); b && !applied_.isKinematic) b->activate(true);
}

}  // namespace engine
