// PhysicsWorld, 1.: what changed since the last step, and the rebuilds of colliders, bodies and joints.
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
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

// Authored values count as changed when their bits did: a few word compares instead of a branch
// per float, and a NaN that stays NaN is no change.
PhysicsWorld::AuthoredBits PhysicsWorld::Authored(const Collider& c) {
  AuthoredBits bits{Bits(c.center.x), Bits(c.center.y), Bits(c.center.z), 0, 0, 0};
  switch (c.shapeKind_) {
    case Collider::Shape::Box: {
      const Vector3& size = static_cast<const BoxCollider&>(c).size;
      bits[3] = Bits(size.x);
      bits[4] = Bits(size.y);
      bits[5] = Bits(size.z);
      break;
    }
    case Collider::Shape::Sphere:
      bits[3] = Bits(static_cast<const SphereCollider&>(c).radius);
      break;
    case Collider::Shape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      bits[3] = Bits(capsule.radius);
      bits[4] = Bits(capsule.height);
      bits[5] = Bits(capsule.direction);
      break;
    }
  }
  return bits;
}

// The same compare without building the values first: reading the fields straight into the
// compare keeps the check from waiting on stores it has just made.
inline bool PhysicsWorld::Unchanged(const Collider& c, const AuthoredBits& built) {
  std::uint32_t diff =
      (Bits(c.center.x) ^ built[0]) | (Bits(c.center.y) ^ built[1]) | (Bits(c.center.z) ^ built[2]);
  switch (c.shapeKind_) {
    case Collider::Shape::Box: {
      const Vector3& size = static_cast<const BoxCollider&>(c).size;
      diff |= (Bits(size.x) ^ built[3]) | (Bits(size.y) ^ built[4]) | (Bits(size.z) ^ built[5]);
      break;
    }
    case Collider::Shape::Sphere:
      diff |= Bits(static_cast<const SphereCollider&>(c).radius) ^ built[3];
      break;
    case Collider::Shape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      diff |= (Bits(capsule.radius) ^ built[3]) | (Bits(capsule.height) ^ built[4]) |
              (Bits(capsule.direction) ^ built[5]);
      break;
    }
  }
  return diff == 0;
}

PhysicsWorld::BodyBits PhysicsWorld::Authored(const Rigidbody& b) {
  return {Bits(b.mass), Bits(b.drag), Bits(b.angularDrag),
          (b.useGravity ? 1u : 0u) | (b.isKinematic ? 2u : 0u)};
}

inline bool PhysicsWorld::Unchanged(const Rigidbody& b, const BodyBits& built) {
  const std::uint32_t flags = (b.useGravity ? 1u : 0u) | (b.isKinematic ? 2u : 0u);
  return ((Bits(b.mass) ^ built[0]) | (Bits(b.drag) ^ built[1]) | (Bits(b.angularDrag) ^ built[2]) |
          (flags ^ built[3])) == 0;
}

// ---------------------------------------------------------------- 1. structure

void PhysicsWorld::SyncStructure(bool placeMoved) {
  if (attachmentsDirty_) ResolveAttachments();
  DetectChanges(placeMoved);
  if (!structureDirty_) return;  // a steady step: nothing to rebuild
  bool rebuilt = false;
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->dirty_ && !colliders_[i]->switchedOff_) {  // switched on again first
      RebuildCollider(*colliders_[i]);
      rebuilt = true;
    }
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->dirty_) {
      RebuildBody(*bodies_[i]);
      rebuilt = true;
    }
  if (rebuilt)
    for (Collider* c : colliders_)
      if (c->state_->object && !c->inWorld_) PlaceStandalone(*c);
  for (CharacterJoint* j : joints_) {
    const bool bodyRebuilt = (j->bodyA_ && j->bodyA_->rebuilt_) || (j->bodyB_ && j->bodyB_->rebuilt_);
    if (j->dirty_ || bodyRebuilt) RebuildJoint(*j);
  }
  if (rebuilt)
    for (Rigidbody* b : bodies_) b->rebuilt_ = false;
  // Rebuilding only marks what comes later in the order above (colliders, bodies, joints), so
  // everything is clean now.
  structureDirty_ = false;
}

void PhysicsWorld::MarkDirty(Collider& c) {
  c.dirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::MarkDirty(Rigidbody& b) {
  b.dirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::MarkDirty(CharacterJoint& j) {
  j.dirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::ResolveAttachments() {
  for (Collider* c : colliders_)
    if (c->AttachedRigidbody() != c->state_->body) MarkDirty(*c);
  for (CharacterJoint* j : joints_) MarkDirty(*j);
  attachmentsDirty_ = false;
}

void PhysicsWorld::DetectChanges(bool placeMoved) {
  // Authored values are plain fields, so they are compared with what was built: one pass over the
  // colliders, which also places the moved ones for the step while their lines are at hand.
  for (ColliderWatch& w : watch_) {
    Collider& c = *w.collider;
    if (c.dirty_ || c.switchedOff_) continue;
    if (c.isTrigger != c.bakedTrigger_ || !Unchanged(c, w.built)) {
      MarkDirty(c);
      continue;
    }
    // Re-parenting and scaling count as changes too: a transform that kept its count kept both.
    const Transform& t = *w.transform;
    const std::uint32_t change = t.ChangeCount();
    if (change == w.seenChange) continue;
    if (t.Parent() != w.parent) {
      MarkDirty(c);
      attachmentsDirty_ = true;
    } else if ((w.parent ? t.LossyScale() : t.LocalScale()) != w.scale) {  // a root's is its own
      MarkDirty(c);
    } else if (!w.object) {
      w.seenChange = change;  // a part of its body's shape: the body follows
    } else if (placeMoved && c.inWorld_) {
      PlaceMoved(w, c, change);
    }
  }
  if (attachmentsDirty_) ResolveAttachments();
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (!bodies_[i]->dirty_ && !Unchanged(*bodies_[i], bodyBuilt_[i])) MarkDirty(*bodies_[i]);
  for (CharacterJoint* j : joints_)
    if (!j->dirty_ &&
        (j->Authored() != j->applied_ || j->connectedBody.GetHandle() != j->connection_.GetHandle()))
      MarkDirty(*j);
}

void PhysicsWorld::DetachCollider(Collider& c) {
  TakeOut(c);
  c.state_->object.reset();
  Watch(c).object = nullptr;
  if (Rigidbody* b = c.state_->body) {
    EraseFrom(b->attached_, &c);
    if (std::find(b->solids_.begin(), b->solids_.end(), &c) != b->solids_.end()) {
      EraseFrom(b->solids_, &c);
      TakeBodyOut(*b);  // its shape holds this collider's
    }
  }
  c.state_->body = nullptr;
  c.bodyElsewhere_ = false;
  c.state_->proxy = {};
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  DetachCollider(c);
  const Transform& t = *c.state_->transform;
  ColliderWatch& w = Watch(c);
  w.built = Authored(c);
  c.bakedTrigger_ = c.isTrigger;
  w.scale = t.LossyScale();
  w.parent = t.Parent();
  c.state_->shape = c.MakeShape(w.scale);
  Rigidbody* body = c.AttachedRigidbody();
  c.state_->body = body;
  c.bodyElsewhere_ = body && &body->GetGameObject() != &c.GetGameObject();
  c.state_->proxy = {&c, body, c.Sequence(), c.bakedTrigger_};
  if (body) {
    InsertBySequence(body->attached_, &c);
    if (!c.bakedTrigger_) {
      InsertBySequence(body->solids_, &c);
      TakeBodyOut(*body);
    }
  }
  if (c.bakedTrigger_ || !body) {
    c.state_->object = std::make_unique<btCollisionObject>();
    w.object = c.state_->object.get();
  }
  c.dirty_ = false;
}

void PhysicsWorld::PlaceStandalone(Collider& c) {
  btCollisionObject& o = *c.state_->object;
  TakeOut(c);
  const Transform& t = *c.state_->transform;
  o.setCollisionShape(c.state_->shape.get());
  int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (c.bakedTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setUserPointer(&c.state_->proxy);
  ColliderWatch& w = Watch(c);
  w.placedRotation = t.Rotation();
  w.placedOffset = w.placedRotation * ScaledCenter(c, w.scale);
  const btTransform pose = MakeBtTransform(t.Position() + w.placedOffset, w.placedRotation);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  const int group = !c.state_->body                        ? kStaticGroup
                    : c.state_->body->applied_.isKinematic ? kKinematicGroup
                                                           : kDynamicGroup;
  bt_->world.addCollisionObject(&o, group, MaskFor(group));
  o.forceActivationState(ACTIVE_TAG);
  c.inWorld_ = true;
  if (c.switchedOff_) SetFilter(c, false);
  // Awake for the coming step, moved or not, so that it meets what sleeps around it.
  Wake(w, c, nextStep_);
  w.seenChange = t.ChangeCount();
}

void PhysicsWorld::SetFilter(Collider& c, bool on) {
  // Only colliders of their own without a body are switched in place: their group is the static one.
  btBroadphaseProxy* proxy = c.state_->object->getBroadphaseHandle();
  c.state_->proxy.off = !on;
  if (!proxy) return;
  proxy->m_collisionFilterGroup = on ? kStaticGroup : 0;
  proxy->m_collisionFilterMask = on ? MaskFor(kStaticGroup) : 0;
}

// A collider switched on again pairs with what already overlaps it now, not only once one of them
// moves: its bounds are tested against the broadphase's trees, as adding it would.
void PhysicsWorld::PairWithOverlapping(Collider& c) {
  auto* self = static_cast<btDbvtProxy*>(c.state_->object->getBroadphaseHandle());
  if (!self || !self->leaf) return;
  struct Pair final : btDbvt::ICollide {
    btOverlappingPairCache* cache = nullptr;
    btDbvtProxy* self = nullptr;
    void Process(const btDbvtNode* node) override {
      auto* other = static_cast<btDbvtProxy*>(node->data);
      if (other != self) cache->addOverlappingPair(self, other);  // the pair filter decides
    }
  } pair;
  pair.cache = bt_->broadphase.getOverlappingPairCache();
  pair.self = self;
  for (btDbvt& set : bt_->broadphase.m_sets)
    set.collideTVNoStackAlloc(set.m_root, self->leaf->volume, bt_->dbvtStack, pair);
}

void PhysicsWorld::TakeOut(Collider& c) {
  if (c.inWorld_) bt_->world.removeCollisionObject(c.state_->object.get());
  c.inWorld_ = false;
  Unlist(c);
}

void PhysicsWorld::Wake(ColliderWatch& w, Collider& c, std::uint64_t untilStep) {
  // Nothing in Bullet changes the activation of these objects (they are kinematic objects, not
  // bodies), so the list says which ones are active without asking Bullet.
  // A collider that moves every step is awake already: skip Bullet's call.
  if (w.object->getActivationState() != ACTIVE_TAG) w.object->setActivationState(ACTIVE_TAG);
  if (c.awake_) {
    awake_[w.awakeIndex].until = untilStep;
    return;
  }
  c.awake_ = true;
  w.awakeIndex = static_cast<std::uint32_t>(awake_.size());
  awake_.push_back({&c, untilStep});
}

void PhysicsWorld::Unlist(Collider& c) {
  if (!c.awake_) return;
  const std::uint32_t index = Watch(c).awakeIndex;
  awake_[index] = awake_.back();
  Watch(*awake_[index].collider).awakeIndex = index;
  awake_.pop_back();
  c.awake_ = false;
}

void PhysicsWorld::EnterWorld(Rigidbody& b, int group, int mask) {
  bt_->world.addRigidBody(b.body_.get(), group, mask);
  b.inWorld_ = true;
  b.liveIndex_ = liveBodies_.size();
  liveBodies_.push_back(&b);
}

void PhysicsWorld::TakeBodyOut(Rigidbody& b) {
  MarkDirty(b);
  b.proxy_.collider = nullptr;  // its solids are changing; the rebuild says again
  if (!b.inWorld_) return;
  bt_->world.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
  Rigidbody* last = liveBodies_.back();
  liveBodies_[b.liveIndex_] = last;
  last->liveIndex_ = b.liveIndex_;
  liveBodies_.pop_back();
  dynamicOrderDirty_ = true;
  for (CharacterJoint* j : joints_)
    if (j->constraint_ && (j->bodyA_ == &b || j->bodyB_ == &b)) {
      DropJoint(*j);
      MarkDirty(*j);
    }
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  TakeBodyOut(b);
  ApplyAuthored(b);
  btCollisionShape& shape = BuildBodyShape(b);
  ConfigureBulletBody(b, shape);
  // A kinematic body without solid colliders has nothing to do in Bullet: its triggers stand alone.
  if (!(b.applied_.isKinematic && b.solids_.empty())) PutBodyIn(b);
  b.wasActive_ = true;
  b.rebuilt_ = true;
  b.dirty_ = false;
  dynamicOrderDirty_ = true;
  // Its triggers' groups follow its kinematic flag.
  for (Collider* c : b.attached_)
    if (c->state_->object) PlaceStandalone(*c);
}

void PhysicsWorld::ApplyAuthored(Rigidbody& b) {
  b.applied_ = b.Authored();
  if (!b.applied_.isKinematic && b.applied_.mass <= 0.0f) {
    Log::Warning("Rigidbody on '{}': mass {} must be above zero; using 1", b.Name(), b.applied_.mass);
    b.applied_.mass = 1.0f;
    b.mass = 1.0f;
  }
  bodyBuilt_[b.listIndex_] = Authored(b);
  b.depth_ = Depth(*b.transform_);
}

// One solid collider's shape as it is, several in a compound, none an empty shape; the body's
// centre of mass frame goes with it.
btCollisionShape& PhysicsWorld::BuildBodyShape(Rigidbody& b) {
  const Transform& t = *b.transform_;
  b.comPosition_ = Vector3(0.0f);
  b.comRotation_ = IdentityRotation();
  if (b.solids_.size() == 1) {
    Collider& c = *b.solids_.front();
    RelativeFrame(t, c.GetTransform(), ScaledCenter(c, Watch(c).scale), b.comPosition_, b.comRotation_);
    return *c.state_->shape;
  }
  if (b.solids_.size() > 1) {
    b.compound_ = std::make_unique<btCompoundShape>();
    for (Collider* c : b.solids_) {
      Vector3 p;
      Quaternion q;
      RelativeFrame(t, c->GetTransform(), ScaledCenter(*c, Watch(*c).scale), p, q);
      b.compound_->addChildShape(MakeBtTransform(p, q), c->state_->shape.get());
    }
    return *b.compound_;
  }
  if (!b.empty_) b.empty_ = std::make_unique<btEmptyShape>();
  return *b.empty_;
}

// Mass, inertia, flags, damping and pose of the Bullet body (made on first use).
void PhysicsWorld::ConfigureBulletBody(Rigidbody& b, btCollisionShape& shape) {
  const Transform& t = *b.transform_;
  const bool kinematic = b.applied_.isKinematic;
  const btScalar mass = kinematic ? 0.0f : b.applied_.mass;
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.solids_.empty()) {
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // no shape to measure: a small ball's
    } else {
      shape.calculateLocalInertia(mass, inertia);
    }
  }
  if (!b.body_) {
    b.body_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
  } else {
    b.body_->setCollisionShape(&shape);
    b.body_->setMassProps(mass, inertia);
  }
  btRigidBody& rb = *b.body_;
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  rb.setFlags(b.applied_.useGravity ? (rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                    : (rb.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  const float dt = world_.GetTime().FixedDeltaTime();
  rb.setDamping(DampingFactor(b.applied_.drag, dt), DampingFactor(b.applied_.angularDrag, dt));
  const btTransform pose =
      MakeBtTransform(t.Position() + t.Rotation() * b.comPosition_, t.Rotation() * b.comRotation_);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  rb.updateInertiaTensor();
  // With one solid collider the body stands for it as a whole: contacts need not look further.
  b.proxy_ = {nullptr, &b};
  if (b.solids_.size() == 1) b.proxy_ = {b.solids_.front(), &b, b.solids_.front()->Sequence(), false};
  rb.setUserPointer(&b.proxy_);
  b.seenChange_ = t.ChangeCount();
}

void PhysicsWorld::PutBodyIn(Rigidbody& b) {
  btRigidBody& rb = *b.body_;
  const bool kinematic = b.applied_.isKinematic;
  const int group = kinematic ? kKinematicGroup : kDynamicGroup;
  EnterWorld(b, group, b.solids_.empty() ? 0 : MaskFor(group));
  rb.setGravity(b.applied_.useGravity && !kinematic ? bt_->world.getGravity() : btVector3(0, 0, 0));
  rb.forceActivationState(ACTIVE_TAG);
  rb.setDeactivationTime(0.0f);
}

void PhysicsWorld::DropJoint(CharacterJoint& j) {
  if (!j.constraint_) return;
  bt_->world.removeConstraint(j.constraint_.get());
  j.constraint_.reset();
}

void PhysicsWorld::RebuildJoint(CharacterJoint& j) {
  DropJoint(j);
  j.dirty_ = false;
  j.applied_ = j.Authored();
  Rigidbody* a = j.GetGameObject().GetComponent<Rigidbody>();
  if (a && !a->registered_) a = nullptr;
  Rigidbody* wanted = j.connectedBody.Get();
  Rigidbody* b = wanted && wanted->registered_ ? wanted : nullptr;
  j.bodyA_ = a;
  // Only a registered body is kept by pointer: removing it clears the pointer. One that is not
  // registered is remembered by handle, which cannot dangle when it is destroyed.
  j.bodyB_ = b;
  j.connection_ = wanted;
  if (!a) {
    Log::Warning("CharacterJoint on '{}' needs an active Rigidbody on the same object", j.Name());
    return;
  }
  if (!a->inWorld_ || (wanted && (!b || !b->inWorld_))) return;
  // Two bodies that cannot move have nothing to solve (a ragdoll while it is animated).
  if (a->applied_.isKinematic && (!b || b->applied_.isKinematic)) return;

  // The joint frame in the world: x the twist axis, y the swing axis.
  const Transform& t = j.GetTransform();
  const Vector3 x = glm::normalize(t.TransformDirection(j.axis));
  Vector3 y = t.TransformDirection(j.swingAxis);
  y = y - x * glm::dot(x, y);
  if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::cross(x, axis::Up) : glm::cross(x, axis::Right);
  y = glm::normalize(y);
  const Vector3 z = glm::cross(x, y);
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const btTransform frame(basis, ToBt(t.TransformPoint(j.anchor)));
  // Bullet's twist span is symmetric: centre it between the two limits by turning A's frame.
  const float low = glm::radians(j.lowTwistLimit), high = glm::radians(j.highTwistLimit);
  const btTransform centred = frame * btTransform(btQuaternion(btVector3(1, 0, 0), 0.5f * (low + high)));
  const btTransform frameA = a->body_->getWorldTransform().inverse() * centred;

  std::unique_ptr<btConeTwistConstraint> cone;
  if (b) {
    const btTransform frameB = b->body_->getWorldTransform().inverse() * frame;
    cone = std::make_unique<btConeTwistConstraint>(*a->body_, *b->body_, frameA, frameB);
  } else {
    cone = std::make_unique<btConeTwistConstraint>(*a->body_, frameA);
  }
  // Bullet's first swing span turns about the frame's z, the second about y (the swing axis).
  cone->setLimit(glm::radians(j.swing2Limit), glm::radians(j.swing1Limit), 0.5f * std::abs(high - low));
  if (j.enableProjection)
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex)
      cone->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axisIndex);
  bt_->world.addConstraint(cone.get(), true);
  j.constraint_ = std::move(cone);
}

void PhysicsWorld::SortDynamicBodies() {
  dynamicBodies_.clear();
  for (Rigidbody* b : bodies_)
    if (b->inWorld_ && !b->applied_.isKinematic) dynamicBodies_.push_back(b);
  std::sort(dynamicBodies_.begin(), dynamicBodies_.end(), [](const Rigidbody* x, const Rigidbody* y) {
    return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->Sequence() < y->Sequence();
  });
  dynamicOrderDirty_ = false;
}

}  // namespace engine
