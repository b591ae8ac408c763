/*
 * Describes the physics components to the type registry by name, base type and member pointers.
 * Only authored values are listed, not the Bullet state built from them. Collider and body fields
 * written through these pointers need no notification, because DetectChanges compares them with
 * what was built.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes(reflect::TypeRegistry& types) {
  // The three shapes below name this as their base, so they list only their own dimensions.
  types.Component<Collider>("Collider")
      .Base<Component>()
      .Abstract()
      .Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger);
  types.Component<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
  types.Component<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
  types.Component<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  types.Component<Rigidbody>("Rigidbody")
      .Base<Component>()
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic);
  // The limits are in degrees. RebuildJoint centres the twist between low and high: -20 and 70
  // give a centre of 25 and a span of 45 either way. Without a connectedBody the joint holds to
  // the world.
  types.Component<CharacterJoint>("CharacterJoint")
      .Base<Component>()
      .Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("anchor", &CharacterJoint::anchor)
      .Field("axis", &CharacterJoint::axis)
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit)
      .Field("enableProjection", &CharacterJoint::enableProjection)
      .Field("enablePreprocessing", &CharacterJoint::enablePreprocessing);
}

}  // namespace engine
