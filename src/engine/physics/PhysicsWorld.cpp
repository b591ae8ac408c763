// PhysicsWorld: set-up, registration and the order of one step.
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

// Keeps the registries of colliders, bodies and joints and runs the fixed sequence of one physics
// step. Adding a component only lists it and marks it dirty; its Bullet side is left to the
// structure sync that opens a step. Each collider's list index also addresses its entry in watch_,
// so both arrays must grow and shrink together, and a reference to an entry lasts only until that
// array changes. Removal undoes the Bullet side first, then fills the gap with the last element,
// so list order is not creation order.
PhysicsWorld::ColliderWatch& PhysicsWorld::Watch(const Collider& c) { return watch_[c.listIndex_]; }

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bt_(std::make_unique<BulletParts>()) {
  hook_ = world.AddPhaseHook(FramePhase::Physics, [this] { Step(world_.GetTime().FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  // The hook captures this, so it must be gone before the members it would step.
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
  // Bullet's own world setter passes over sleeping bodies, so each live body that uses gravity is
  // given the new value directly and woken to react to it.
  for (Rigidbody* b : bodies_)
    if (b->inWorld_ && b->applied_.useGravity) {
      b->body_->setGravity(ToBt(gravity));
      b->body_->activate(true);
    }
}

void PhysicsWorld::Add(Collider& c) {
  // A switched-off collider kept its list index and watch entry; listing it again would duplicate
  // both.
  if (c.registered_ && c.switchedOff_) return SwitchOn(c);
  c.registered_ = true;
  ++c.state_->registration;
  c.state_->transform = &c.GetTransform();
  MarkDirty(c);
  c.listIndex_ = colliders_.size();
  colliders_.push_back(&c);
  watch_.push_back({&c, c.state_->transform});
}

void PhysicsWorld::SwitchOff(Collider& c) {
  if (!c.registered_ || c.switchedOff_) return;
  // Only a clean, built collider with its own object in the world can be parked in place; one that
  // belongs to a body takes full removal.
  if (c.dirty_ || !c.inWorld_ || !c.state_->object || c.state_->body) return Remove(c);
  contacts_.Forget(c);
  c.switchedOff_ = true;
  SetFilter(c, false);
  Watch(c).object->setActivationState(ISLAND_SLEEPING);  // Bullet leaves its bounds alone
  Unlist(c);
}

void PhysicsWorld::SwitchOn(Collider& c) {
  c.switchedOff_ = false;
  SetFilter(c, true);
  // Placed again at the next step (it may have moved meanwhile) and awake for it, so that it
  // meets what lies still around it; whatever changed while it was off is rebuilt then.
  ColliderWatch& w = Watch(c);
  // One less than the current count is sure to differ: at count 7 it stores 6, so the next check
  // sees a move.
  w.seenChange = w.transform->ChangeCount() - 1;
  if (c.dirty_) structureDirty_ = true;
  Wake(w, c, nextStep_);
  PairWithOverlapping(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (!c.registered_) return;
  c.switchedOff_ = false;
  contacts_.Forget(c);
  DetachCollider(c);
  // With five colliders, removing index 1 moves entry 4 into slot 1, matching what SwapRemove does
  // to colliders_.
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
  // A joint loses both ends even if only one was this body, and being dirty it is resolved afresh
  // later.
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
  // Clears the flag on every exit, including an exception thrown by a callback.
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
  // Runs last, when poses and contacts are settled, but with stepping_ still set, so a callback
  // that calls Step gets the exception above.
  DispatchEvents();
}

}  // namespace engine
