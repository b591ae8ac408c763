/*
 * Enters the joint in PhysicsWorld when the component goes live, takes it out again when it stops,
 * and packs its authored numbers into one flat array of floats.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

// Flags become 1 or 0 to fit the array. connectedBody is a reference, not a number, so it is not
// included.
CharacterJoint::Params CharacterJoint::Authored() const {
  return {anchor.x,
          anchor.y,
          anchor.z,
          axis.x,
          axis.y,
          axis.z,
          swingAxis.x,
          swingAxis.y,
          swingAxis.z,
          lowTwistLimit,
          highTwistLimit,
          swing1Limit,
          swing2Limit,
          enableProjection ? 1.0f : 0.0f,
          enablePreprocessing ? 1.0f : 0.0f};
}

void CharacterJoint::OnLifecycleEnabled() { GetWorld().Module<PhysicsWorld>().Add(*this); }

void CharacterJoint::OnLifecycleDisabled() {
  // FindModule can give null, in which case there is nothing to leave.
  if (auto* physics = GetWorld().FindModule<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine
