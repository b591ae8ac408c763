#pragma once
// Qorvex::PlayerRagdoll: turns an animated body into a physics ragdoll, once.
//
// While alive the body parts are trigger colliders on kinematic bodies (only the parent's collider
// touches the world). SetDead(), the first time: every part collider turns solid, every part body
// dynamic; then every collider on this object and its parents is disabled and every body there made
// kinematic (so one in both sets ends disabled or kinematic); the animator is switched off; dead.
// AddForce(f) is an impulse on every part body (kinematic ones ignore it).
// Awake fills empty fields the way GetReferences does: the animator from this object, colliders
// and bodies from this object and its children; it also collects the parents' colliders and bodies.
// While alive, the part colliders authored as triggers (those not also on this object or a parent)
// are kept disabled: inside the parent's collider they would touch nothing but each other, at the
// price of contact tests every physics step. SetDead enables them, solid, before the rest.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Qorvex {

class PlayerRagdoll : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::Animator> animator;
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  std::vector<engine::Ref<engine::Collider>> _parentColliders;
  std::vector<engine::Ref<engine::Rigidbody>> _parentRbs;
  bool _isDead = false;

  void SetDead();
  void AddForce(engine::Vector3 force);
  void GetReferences();
  bool IsDead() const { return _isDead; }

 protected:
  void Awake() override;

 private:
  bool IsParentCollider(const engine::Collider& collider) const;

  std::vector<engine::Ref<engine::Collider>> _sleepingParts;  // disabled while alive
};

}  // namespace Qorvex
