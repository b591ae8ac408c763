#pragma once
// engine::Collider: the base of the shapes that take part in physics (BoxCollider, SphereCollider,
// CapsuleCollider).
//
// What it promises:
// - A collider takes part while it is active and enabled (component enabled, object active in the
//   hierarchy, object live). Disabling it, deactivating its object or destroying it ends its contact
//   pairs at once and without leave events; enabling it again starts fresh pairs (enter again).
//   A collider of its own (no body) that is switched off and on (a door that opens and closes)
//   stays in Bullet meanwhile, filtered out of pairs and queries, so a switch costs the same
//   however many colliders the world holds; destroying it takes it out.
// - It belongs to the nearest enabled Rigidbody on its object or a parent (AttachedRigidbody). A
//   solid collider becomes part of that body's shape; a trigger, or a collider without a body,
//   follows its own transform at every physics step.
// - Its size is scaled by the transform's lossy scale; `center` is in the transform's local space.
// - Authored values are public fields. Changes made while it is live are picked up at the next
//   physics step (the shape is rebuilt then, which is not free: do not change them every frame).
//
// Callbacks (Behaviour::OnTrigger*, OnCollision*) reach the behaviours of the collider's object and,
// when different, of its body's object. See PhysicsWorld.h for when pairs report.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

namespace detail {
// What a Bullet object stands for (its user pointer): a collider with an object of its own, or a
// body whose shape holds its solid colliders. When it stands for one collider as a whole, that
// collider's creation order and trigger flag are copied here, so that reading a contact needs no
// more than this.
struct ProxyInfo {
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
  std::uint64_t sequence = 0;
  bool trigger = false;
  bool off = false;  // switched off in place: Bullet neither pairs nor solves it
};
struct ColliderState;
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  Vector3 center{0.0f};
  bool isTrigger = false;

  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool trigger) { isTrigger = trigger; }
  // The nearest active and enabled Rigidbody on this object or a parent, or null.
  Rigidbody* AttachedRigidbody() const;

 protected:
  // The shapes there are: the per-step check reads their authored values without a virtual call.
  enum class Shape : std::uint8_t { Box, Sphere, Capsule };
  explicit Collider(Shape shape);

  // A Bullet shape of the authored size under `scale` (the lossy scale; components may be negative).
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;

  void OnLifecycleEnabled() override;
  void OnLifecycleDisabled() override;
  void OnLifecycleDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  // Kept by PhysicsWorld; describes what is in Bullet now. The collider itself stays small, so
  // that the per-step check finds its authored fields (these and its shape's) in one or two
  // cache lines; the rest lives in `state_`, read when the collider moved or touches something.
  Shape shapeKind_;
  bool bakedTrigger_ = false;
  bool dirty_ = true;
  bool inWorld_ = false;  // its own object is in Bullet
  bool awake_ = false;    // its own object is active in Bullet (in PhysicsWorld's awake list)
  bool registered_ = false;
  bool bodyElsewhere_ = false;  // its body is on another object (which hears its callbacks too)
  bool switchedOff_ = false;    // disabled, but its own object stays in Bullet, filtered out
  std::unique_ptr<detail::ColliderState> state_;
  std::size_t listIndex_ = 0;  // in PhysicsWorld's lists of colliders
};

}  // namespace engine
