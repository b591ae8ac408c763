#pragma once
// engine::Rigidbody: makes its object (and the colliders on it and its children that have no body
// of their own) a simulated body.
//
// What it promises:
// - Dynamic (isKinematic false): gravity, forces and contacts move it; after every physics step its
//   pose is written back to its transform (parents first, so a chain of bodies lands where Bullet
//   put each one). Moving its transform from code teleports it.
// - Kinematic: it follows its transform at every physics step (tweens and behaviours move it),
//   pushes dynamic bodies out of the way and is never pushed itself. Forces do nothing.
// - Authored values are public fields; changes made while it is live apply at the next physics step
//   or at the next call below, whichever comes first.
// - `drag` and `angularDrag` are per-second damping rates: velocity shrinks by 1 / (1 + drag * dt)
//   each step (converted to Bullet's damping factor for the world's fixed step).
// - Velocities are in units per second; angular velocity in radians per second, world axes.
// What it needs: a collider for contacts (a body without one still falls but touches nothing).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class CharacterJoint;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);
  // ForceMode::Impulse changes the velocity at once by force / mass; ForceMode::Force acts over the
  // next step. Wakes the body. No effect on a kinematic body or one that is not active and enabled.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // A dynamic body that has been still for a while sleeps: it costs nothing until touched, pushed or
  // moved.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnLifecycleEnabled() override;
  void OnLifecycleDisabled() override;

 private:
  friend class PhysicsWorld;
  friend class CharacterJoint;

  struct Applied {
    float mass, drag, angularDrag;
    bool useGravity, isKinematic;
    bool operator==(const Applied&) const = default;
  };
  Applied Authored() const { return {mass, drag, angularDrag, useGravity, isKinematic}; }
  // Brings Bullet up to date before a call that reads or writes the simulated state.
  btRigidBody* Synced() const;

  // Kept by PhysicsWorld; describes what is in Bullet now. What every step reads comes first,
  // next to the authored fields, so that the per-step checks touch few cache lines.
  bool dirty_ = true;
  bool inWorld_ = false;
  Applied applied_{};
  std::uint32_t seenChange_ = 0;
  const Transform* transform_ = nullptr;  // its object's, kept at hand
  std::unique_ptr<btRigidBody> body_;
  detail::ProxyInfo proxy_;
  Vector3 velocityBefore_{0.0f};  // at the start of the step: what contacts report
  bool registered_ = false;
  bool rebuilt_ = false;
  bool wasActive_ = false;
  int depth_ = 0;  // number of parents: the order of write-back
  // The Bullet body's frame in the transform's frame: the collider's frame when there is one solid
  // collider (so its centre is the centre of mass), identity otherwise.
  Vector3 comPosition_{0.0f};
  Quaternion comRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> empty_;
  std::vector<Collider*> attached_;  // every collider attached, in creation order
  std::vector<Collider*> solids_;    // the solid ones: the body's shape
  std::size_t listIndex_ = 0;
  std::size_t liveIndex_ = 0;  // in PhysicsWorld's list of bodies in Bullet
};

}  // namespace engine
