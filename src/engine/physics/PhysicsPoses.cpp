// PhysicsWorld, 2. and 4.: poses from the transforms into Bullet and back.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsWorldParts.h"

namespace engine {

using namespace physics_parts;

// ---------------------------------------------------------------- 2. and 4. poses

void PhysicsWorld::PlaceAt(ColliderWatch& w, const Collider& c, const Vector3& position,
                           const Quaternion& rotation) {
  btCollisionObject& o = *w.object;
  // Moving triggers mostly slide: the basis is rebuilt only when the rotation changed.
  if (rotation != w.placedRotation) {
    w.placedRotation = rotation;
    w.placedOffset = rotation * ScaledCenter(c, w.scale);
    o.setWorldTransform(MakeBtTransform(position + w.placedOffset, rotation));
  } else {
    o.getWorldTransform().setOrigin(ToBt(position + w.placedOffset));
  }
}

void PhysicsWorld::PlaceMoved(ColliderWatch& w, Collider& c, std::uint32_t change) {
  Vector3 pos;
  Quaternion rot;
  ReadPose(*w.transform, pos, rot);
  PlaceAt(w, c, pos, rot);
  w.seenChange = change;
  Wake(w, c, nextStep_);
}

void PhysicsWorld::SyncPosesIn() {
  const std::uint64_t step = nextStep_;
  // Moved colliders were placed by the change check. The ones that stood still since they were
  // last placed go to sleep: Bullet leaves their bounds alone.
  for (std::size_t i = 0; i < awake_.size();) {
    if (awake_[i].until >= step) {
      ++i;
      continue;
    }
    Collider& c = *awake_[i].collider;
    Watch(c).object->setActivationState(ISLAND_SLEEPING);
    Unlist(c);  // the last one takes its place
  }
  nextStep_ = step + 1;

  for (Rigidbody* b : liveBodies_) {
    const Transform& t = *b->transform_;
    btRigidBody& rb = *b->body_;
    b->velocityBefore_ = FromBt(rb.getLinearVelocity());
    const bool moved = t.ChangeCount() != b->seenChange_;
    if (moved) {
      Vector3 pos;
      Quaternion rot;
      ReadPose(t, pos, rot);
      const btTransform pose = MakeBtTransform(pos + rot * b->comPosition_, rot * b->comRotation_);
      rb.setWorldTransform(pose);
      b->seenChange_ = t.ChangeCount();
      if (b->applied_.isKinematic) {
        rb.setActivationState(ACTIVE_TAG);  // Bullet derives its velocity from the move
      } else {
        rb.setInterpolationWorldTransform(pose);  // moved by code: a teleport
        rb.activate(true);
      }
    } else if (b->applied_.isKinematic && rb.getActivationState() != ISLAND_SLEEPING) {
      rb.setActivationState(ISLAND_SLEEPING);
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
}

void PhysicsWorld::WritePosesOut() {
  if (dynamicOrderDirty_) SortDynamicBodies();
  // Parents first: writing a parent moves its children's transforms, which their own write fixes.
  bool wrote = false;
  for (Rigidbody* b : dynamicBodies_) {
    const bool active = b->body_->isActive();
    if (active || b->wasActive_) {
      const btTransform& w = b->body_->getWorldTransform();
      const Quaternion rot = glm::normalize(FromBt(w.getRotation()) * glm::inverse(b->comRotation_));
      const Vector3 pos = FromBt(w.getOrigin()) - rot * b->comPosition_;
      b->GetTransform().SetPositionAndRotation(pos, rot);
      wrote = true;
    }
    b->wasActive_ = active;
  }
  // What we wrote (and the children it moved) is not a move by code.
  if (wrote)
    for (Rigidbody* b : dynamicBodies_) b->seenChange_ = b->transform_->ChangeCount();
}

}  // namespace engine
