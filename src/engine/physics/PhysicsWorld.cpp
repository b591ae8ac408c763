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

namespace engine {
namespace {

using detail::FromBt;
using detail::MakeBtTransform;
using detail::ToBt;

// Broadphase groups by owner. Colliders without a body never meet each other; everything meets
// the queries.
constexpr int kQueryGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = 1 << 6;
constexpr int kKinematicGroup = 1 << 7;
constexpr int kDynamicGroup = 1 << 8;
constexpr int kBodyGroups = kKinematicGroup | kDynamicGroup;

int MaskFor(int group) {
  return group == kStaticGroup ? (kBodyGroups | kQueryGroup) : (kStaticGroup | kBodyGroups | kQueryGroup);
}

// Contact points up to this distance count as touching: a resting body jitters about zero, and a
// little slack keeps it from flickering between enter and exit.
constexpr btScalar kTouchDistance = 0.01f;

// Our drag shrinks velocity by 1 / (1 + d dt) per step; Bullet's damping f by (1 - f)^dt.
btScalar DampingFactor(float perSecond, float dt) {
  if (perSecond <= 0.0f || dt <= 0.0f) return 0.0f;
  const double perStep = 1.0 / (1.0 + static_cast<double>(perSecond) * dt);
  return static_cast<btScalar>(1.0 - std::pow(perStep, 1.0 / dt));
}

const detail::ProxyInfo* InfoOf(const btCollisionObject* o) {
  return o ? static_cast<const detail::ProxyInfo*>(o->getUserPointer()) : nullptr;
}

// Group and mask, and never two parts of one body.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    const auto* i0 = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const auto* i1 = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return !i0 || !i1 || !i0->body || i0->body != i1->body;
  }
};

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

Vector3 ScaledCenter(const Collider& c, const Vector3& scale) { return c.center * scale; }

// The world pose. A root's is its local pose, read without building the world matrix that
// nothing else may need this frame (and it is the same value: no parent to combine with).
void ReadPose(const Transform& t, Vector3& pos, Quaternion& rot) {
  if (t.Parent()) {
    pos = t.Position();
    rot = t.Rotation();
  } else {
    pos = t.LocalPosition();
    rot = t.LocalRotation();
  }
}

template <class T>
std::uint32_t Bits(const T& value) {
  static_assert(sizeof(T) == sizeof(std::uint32_t));
  return std::bit_cast<std::uint32_t>(value);
}

// Whether a callback on this object would reach anyone: most objects in a pair (the ground, a
// crate) have no behaviours, and their side of the pair costs nothing then.
bool HasListeners(const GameObject& go) { return go.ActiveBehaviourCount() > 0; }

// A collider's frame relative to a reference transform (position in the reference's rotated frame,
// world units: Bullet bodies have no scale).
void RelativeFrame(const Transform& ref, const Transform& t, const Vector3& offset, Vector3& pos,
                   Quaternion& rot) {
  const Quaternion inv = glm::inverse(ref.Rotation());
  const Vector3 world = t.Position() + t.Rotation() * offset;
  pos = inv * (world - ref.Position());
  rot = glm::normalize(inv * t.Rotation());
}

void EraseFrom(std::vector<Collider*>& list, const Collider* c) { std::erase(list, c); }

void InsertBySequence(std::vector<Collider*>& list, Collider* c) {
  auto at = std::lower_bound(list.begin(), list.end(), c, [](const Collider* x, const Collider* y) {
    return x->Sequence() < y->Sequence();
  });
  list.insert(at, c);
}

}  // namespace

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  const std::size_t index = item.listIndex_;
  list[index] = list.back();
  list[index]->listIndex_ = index;
  list.pop_back();
}

namespace {

// Bullet keeps contact points from earlier steps and only re-measures them along their old normal.
// That suits pairs the solver keeps together; a trigger (or two bodies that cannot push each other)
// passes right through, and its old points would read as deep overlap long after it left. Such
// pairs start every step empty: cleared just before Bullet steps, and only when one side is awake
// (Bullet looks at a pair only then; when both sleep nothing moved, and the points stay as they
// were). Nothing between the pose sync and Bullet's narrow phase changes whether an object is
// awake, so this is what clearing in the narrow phase itself would do, without a callback on
// every pair.
bool Unsolved(const btCollisionObject& o0, const btCollisionObject& o1) {
  return !(o0.hasContactResponse() && o1.hasContactResponse() &&
           (!o0.isStaticOrKinematicObject() || !o1.isStaticOrKinematicObject()));
}

void ClearIfLookedAt(btPersistentManifold& m) {
  const btCollisionObject& o0 = *m.getBody0();
  const btCollisionObject& o1 = *m.getBody1();
  if (m.getNumContacts() > 0 && Unsolved(o0, o1) && (o0.isActive() || o1.isActive())) m.clearManifold();
}

// Says when a manifold was freed, so that a list of manifolds taken earlier is known to be stale.
struct WatchedDispatcher final : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool released = true;
  void releaseManifold(btPersistentManifold* manifold) override {
    released = true;
    btCollisionDispatcher::releaseManifold(manifold);
  }
};

}  // namespace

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

PhysicsWorld::ColliderWatch& PhysicsWorld::Watch(const Collider& c) { return watch_[c.listIndex_]; }

struct PhysicsWorld::BulletParts {
  btDefaultCollisionConfiguration config;
  WatchedDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  BulletParts() {
    // Only objects that are awake get their bounds recomputed; we wake what moved.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  }
};

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bt_(std::make_unique<BulletParts>()) {
  hook_ = world.AddPhaseHook(FramePhase::Physics, [this] { Step(world_.GetTime().FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemovePhaseHook(hook_);
  // The World destroys objects before modules, so this is empty in practice; leave Bullet clean
  // in any case.
  while (!joints_.empty()) Remove(*joints_.back());
  while (!bodies_.empty()) Remove(*bodies_.back());
  while (!colliders_.empty()) Remove(*colliders_.back());
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return bt_->world; }

Vector3 PhysicsWorld::Gravity() const { return FromBt(bt_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  bt_->world.setGravity(ToBt(gravity));
  for (Rigidbody* b : bodies_)
    if (b->inWorld_ && b->applied_.useGravity) {
      b->body_->setGravity(ToBt(gravity));
      b->body_->activate(true);
    }
}

void PhysicsWorld::Add(Collider& c) {
  c.registered_ = true;
  ++c.state_->registration;
  c.state_->transform = &c.GetTransform();
  MarkDirty(c);
  c.listIndex_ = colliders_.size();
  colliders_.push_back(&c);
  watch_.push_back({&c, c.state_->transform});
}

void PhysicsWorld::Remove(Collider& c) {
  if (!c.registered_) return;
  contacts_.Forget(c);
  DetachCollider(c);
  watch_[c.listIndex_] = watch_.back();
  watch_.pop_back();
  SwapRemove(colliders_, c);
  c.registered_ = false;
}

void PhysicsWorld::Add(Rigidbody& b) {
  b.registered_ = true;
  b.transform_ = &b.GetTransform();
  MarkDirty(b);
  b.listIndex_ = bodies_.size();
  bodies_.push_back(&b);
  bodyBuilt_.emplace_back();
  attachmentsDirty_ = true;
  dynamicOrderDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
  if (!b.registered_) return;
  TakeBodyOut(b);
  // Its colliders stand alone until the next sync finds them a body again (or none).
  for (Collider* c : b.attached_) {
    TakeOut(*c);
    c->state_->body = nullptr;
    c->bodyElsewhere_ = false;
    c->state_->proxy.body = nullptr;
    MarkDirty(*c);
  }
  b.attached_.clear();
  b.solids_.clear();
  for (CharacterJoint* j : joints_)
    if (j->bodyA_ == &b || j->bodyB_ == &b) {
      DropJoint(*j);
      j->bodyA_ = j->bodyB_ = nullptr;
      MarkDirty(*j);
    }
  bodyBuilt_[b.listIndex_] = bodyBuilt_.back();
  bodyBuilt_.pop_back();
  SwapRemove(bodies_, b);
  b.registered_ = false;
  attachmentsDirty_ = true;
  dynamicOrderDirty_ = true;
}

void PhysicsWorld::Add(CharacterJoint& j) {
  j.registered_ = true;
  MarkDirty(j);
  j.listIndex_ = joints_.size();
  joints_.push_back(&j);
}

void PhysicsWorld::Remove(CharacterJoint& j) {
  if (!j.registered_) return;
  DropJoint(j);
  j.bodyA_ = j.bodyB_ = nullptr;
  SwapRemove(joints_, j);
  j.registered_ = false;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
  if (stepping_)
    throw std::logic_error("PhysicsWorld::Step called from a physics callback; let the frame step it");
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{stepping_};
  stepping_ = true;
  SyncStructure(true);
  SyncPosesIn();
  ClearUnsolvedPairs();
  bt_->world.stepSimulation(dt, 0, dt);  // one step of exactly dt
  WritePosesOut();
  CollectContacts();
  DispatchEvents();
}

// ---------------------------------------------------------------- 1. structure

void PhysicsWorld::SyncStructure(bool placeMoved) {
  if (attachmentsDirty_) ResolveAttachments();
  DetectChanges(placeMoved);
  if (!structureDirty_) return;  // a steady step: nothing to rebuild
  bool rebuilt = false;
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->dirty_) {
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
    if (c.dirty_) continue;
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
  // Awake for the coming step, moved or not, so that it meets what sleeps around it.
  Wake(w, c, nextStep_);
  w.seenChange = t.ChangeCount();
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
  b.applied_ = b.Authored();
  if (!b.applied_.isKinematic && b.applied_.mass <= 0.0f) {
    Log::Warning("Rigidbody on '{}': mass {} must be above zero; using 1", b.Name(), b.applied_.mass);
    b.applied_.mass = 1.0f;
    b.mass = 1.0f;
  }
  bodyBuilt_[b.listIndex_] = Authored(b);
  const Transform& t = *b.transform_;
  b.depth_ = Depth(t);

  btCollisionShape* shape = nullptr;
  b.comPosition_ = Vector3(0.0f);
  b.comRotation_ = IdentityRotation();
  if (b.solids_.size() == 1) {
    Collider& c = *b.solids_.front();
    RelativeFrame(t, c.GetTransform(), ScaledCenter(c, Watch(c).scale), b.comPosition_, b.comRotation_);
    shape = c.state_->shape.get();
  } else if (b.solids_.size() > 1) {
    b.compound_ = std::make_unique<btCompoundShape>();
    for (Collider* c : b.solids_) {
      Vector3 p;
      Quaternion q;
      RelativeFrame(t, c->GetTransform(), ScaledCenter(*c, Watch(*c).scale), p, q);
      b.compound_->addChildShape(MakeBtTransform(p, q), c->state_->shape.get());
    }
    shape = b.compound_.get();
  } else {
    if (!b.empty_) b.empty_ = std::make_unique<btEmptyShape>();
    shape = b.empty_.get();
  }

  const bool kinematic = b.applied_.isKinematic;
  const btScalar mass = kinematic ? 0.0f : b.applied_.mass;
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.solids_.empty()) {
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // no shape to measure: a small ball's
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  if (!b.body_) {
    b.body_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
  } else {
    b.body_->setCollisionShape(shape);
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

  // A kinematic body without solid colliders has nothing to do in Bullet: its triggers stand alone.
  if (!(kinematic && b.solids_.empty())) {
    const int group = kinematic ? kKinematicGroup : kDynamicGroup;
    EnterWorld(b, group, b.solids_.empty() ? 0 : MaskFor(group));
    rb.setGravity(b.applied_.useGravity && !kinematic ? bt_->world.getGravity() : btVector3(0, 0, 0));
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
  }
  b.wasActive_ = true;
  b.rebuilt_ = true;
  b.dirty_ = false;
  dynamicOrderDirty_ = true;
  // Its triggers' groups follow its kinematic flag.
  for (Collider* c : b.attached_)
    if (c->state_->object) PlaceStandalone(*c);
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

// ---------------------------------------------------------------- 5. contacts

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  const detail::ProxyInfo* info = InfoOf(object);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  if (!info->body) return nullptr;
  const auto& solids = info->body->solids_;
  if (solids.size() == 1) return solids.front();
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= solids.size()) return nullptr;
  return solids[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::ClearUnsolvedPairs() {
  if (!bt_->dispatcher.released) {
    for (btPersistentManifold* m : unsolved_) ClearIfLookedAt(*m);
    return;
  }
  // Something left Bullet, or a query ran, since the contacts were read: ask Bullet again.
  btDispatcher& dispatcher = bt_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    ClearIfLookedAt(*dispatcher.getManifoldByIndexInternal(i));
}

void PhysicsWorld::CollectContacts() {
  contacts_.BeginStep();
  unsolved_.clear();
  bt_->dispatcher.released = false;
  const auto touch = [this](const detail::ProxyInfo& c0, const detail::ProxyInfo& c1,
                            const btManifoldPoint& pt) {
    const bool zeroFirst = c0.sequence < c1.sequence;
    const detail::ProxyInfo& a = zeroFirst ? c0 : c1;
    const detail::ProxyInfo& b = zeroFirst ? c1 : c0;
    const Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);  // from body1 towards body0
    contacts_.Touch(*a.collider, *b.collider, a.sequence, b.sequence, a.trigger || b.trigger,
                    FromBt(pt.getPositionWorldOnB()), zeroFirst ? normalOnB : -normalOnB, pt.getDistance());
  };
  btDispatcher& dispatcher = *bt_->world.getDispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const int points = m.getNumContacts();
    if (points == 0) continue;
    if (Unsolved(*m.getBody0(), *m.getBody1())) unsolved_.push_back(&m);
    const detail::ProxyInfo* info0 = InfoOf(m.getBody0());
    const detail::ProxyInfo* info1 = InfoOf(m.getBody1());
    if (!info0 || !info1) continue;
    // The collider each side stands for as a whole, or null when its points name a part.
    const Collider* c0 = info0->collider;
    const Collider* c1 = info1->collider;
    if (c0 && c1) {
      // One pair for the whole manifold: its deepest touching point speaks for it.
      int deepest = -1;
      for (int k = 0; k < points; ++k) {
        const btScalar d = m.getContactPoint(k).getDistance();
        if (d <= kTouchDistance && (deepest < 0 || d < m.getContactPoint(deepest).getDistance())) deepest = k;
      }
      if (deepest >= 0 && c0 != c1) touch(*info0, *info1, m.getContactPoint(deepest));
      continue;
    }
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m.getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      const Collider* a = c0 ? c0 : ColliderOf(m.getBody0(), pt.m_index0);
      const Collider* b = c1 ? c1 : ColliderOf(m.getBody1(), pt.m_index1);
      // A part speaks through its own collider's proxy, which names it as a whole.
      if (a && b && a != b) touch(c0 ? *info0 : a->state_->proxy, c1 ? *info1 : b->state_->proxy, pt);
    }
  }
}

void PhysicsWorld::DispatchEvents() {
  // A pair not forgotten names live colliders: removing a collider forgets its pairs at once.
  for (const detail::ContactEvent& e : contacts_.EndStep()) {
    const detail::ContactPair& pair = contacts_.Pair(e.pair);
    if (pair.forgotten) continue;
    Deliver(e.kind, pair, *pair.a, *pair.b, true);
    if (!pair.forgotten) Deliver(e.kind, pair, *pair.b, *pair.a, false);
  }
}

void PhysicsWorld::Deliver(detail::ContactEventKind kind, const detail::ContactPair& pair, Collider& self,
                           Collider& other, bool selfIsA) {
  using Kind = detail::ContactEventKind;
  GameObject& own = self.GetGameObject();
  GameObject* bodyObject = self.bodyElsewhere_ ? &self.state_->body->GetGameObject() : nullptr;
  if (!HasListeners(own) && !(bodyObject && HasListeners(*bodyObject))) return;

  Collision collision;
  const bool isTrigger = kind == Kind::TriggerEnter || kind == Kind::TriggerExit;
  if (!isTrigger) {
    collision.collider = &other;
    collision.gameObject = &other.GetGameObject();
    collision.rigidbody = other.state_->body;
    if (kind != Kind::CollisionExit) {
      collision.point = pair.point;
      collision.normal = selfIsA ? pair.normal : -pair.normal;
      collision.separation = pair.separation;
    }
    // Dynamic bodies as they came into the step (before the solver pushed them apart); kinematic
    // ones as they moved during it.
    const auto velocity = [](const Collider& c) {
      const Rigidbody* b = c.state_->body;
      if (!b || !b->inWorld_) return Vector3(0.0f);
      return b->applied_.isKinematic ? FromBt(b->body_->getLinearVelocity()) : b->velocityBefore_;
    };
    collision.relativeVelocity = velocity(self) - velocity(other);
  }
  const auto callAll = [&](GameObject& go) {
    const Handle goHandle = go.GetHandle();
    for (std::size_t i = 0; i < go.Components().size(); ++i) {
      Behaviour* behaviour = go.Components()[i]->AsBehaviour();
      if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
      switch (kind) {
        case Kind::TriggerEnter:
          behaviour->OnTriggerEnter(other);
          break;
        case Kind::TriggerExit:
          behaviour->OnTriggerExit(other);
          break;
        case Kind::CollisionEnter:
          behaviour->OnCollisionEnter(collision);
          break;
        case Kind::CollisionStay:
          behaviour->OnCollisionStay(collision);
          break;
        case Kind::CollisionExit:
          behaviour->OnCollisionExit(collision);
          break;
      }
      if (!Object::Alive(goHandle) || pair.forgotten) return false;
    }
    return true;
  };
  const Handle bodyObjectHandle = bodyObject ? bodyObject->GetHandle() : Handle{};
  if (!callAll(own)) return;
  if (bodyObject && Object::Alive(bodyObjectHandle)) callAll(*bodyObject);
}

// ---------------------------------------------------------------- queries

namespace {
struct ClosestHit final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool hitTriggers = false;
  int childIndex = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || o->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  bool hitTriggers = true;
  std::vector<std::pair<const btCollisionObject*, int>> hits;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || o->hasContactResponse();
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0.0f) return 0;
    if (w0->getCollisionObject() == probe) {
      hits.emplace_back(w1->getCollisionObject(), index1);
    } else {
      hits.emplace_back(w0->getCollisionObject(), index0);
    }
    return 0;
  }
};
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, bool hitTriggers) {
  if (glm::length(direction) < 1e-12f) return false;
  SyncStructure();
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * reach);
  ClosestHit result(from, to);
  result.hitTriggers = hitTriggers;
  bt_->world.rayTest(from, to, result);
  if (!result.hasHit()) return false;
  hit.collider = ColliderOf(result.m_collisionObject, result.childIndex);
  if (!hit.collider) return false;
  hit.rigidbody = hit.collider->state_->body;
  hit.point = FromBt(result.m_hitPointWorld);
  hit.normal = FromBt(result.m_hitNormalWorld);
  hit.distance = result.m_closestHitFraction * reach;
  return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                 bool hitTriggers) {
  SyncStructure();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Overlaps result;
  result.probe = &probe;
  result.hitTriggers = hitTriggers;
  bt_->world.contactTest(&probe, result);
  const std::size_t first = out.size();
  for (const auto& [object, index] : result.hits)
    if (Collider* c = ColliderOf(object, index)) out.push_back(c);
  auto bySequence = [](const Collider* x, const Collider* y) { return x->Sequence() < y->Sequence(); };
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), bySequence);
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(first), out.end()), out.end());
}

}  // namespace engine
