// PhysicsWorld, 5.: contacts read from Bullet and the trigger and collision callbacks.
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

// ---------------------------------------------------------------- 5. contacts

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  // Three cases: the proxy names a collider outright, the body has one solid, or the hit child of
  // a compound has to be looked up.
  const detail::ProxyInfo* info = InfoOf(object);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  if (!info->body) return nullptr;
  const auto& solids = info->body->solids_;
  // A lone solid is used as the body's shape without a compound, so childIndex carries no meaning
  // here and is ignored.
  if (solids.size() == 1) return solids.front();
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= solids.size()) return nullptr;
  // BuildBodyShape adds the compound's children in the order of solids_, so Bullet's child index
  // is also the index here. Changing one order without the other would report the wrong collider.
  return solids[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::ClearUnsolvedPairs() {
  // unsolved_ holds raw manifold pointers from the last CollectContacts; they may be followed only
  // while released is still false.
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
  // Reset together with the list: from here on the flag tells whether the pointers gathered below
  // are still usable.
  bt_->dispatcher.released = false;
  const auto touch = [this](const detail::ProxyInfo& c0, const detail::ProxyInfo& c1,
                            const btManifoldPoint& pt) {
    // Bullet may give the two bodies in either order, so the lower sequence becomes a and a pair
    // keeps one identity between steps. If body0 has sequence 9 and body1 has 4, a is body1's
    // collider and the normal is negated. Either way the stored normal points from b towards a.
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
    // A manifold can exist while only the bounds overlap; without points there is no contact to
    // report.
    if (points == 0) continue;
    // Noted before the checks below, so a pair that reports no contact is still listed for
    // ClearUnsolvedPairs.
    if (Unsolved(*m.getBody0(), *m.getBody1())) unsolved_.push_back(&m);
    const detail::ProxyInfo* info0 = InfoOf(m.getBody0());
    const detail::ProxyInfo* info1 = InfoOf(m.getBody1());
    if (!info0 || !info1 || info0->off || info1->off) continue;  // a switched-off side keeps old points
    // The collider each side stands for as a whole, or null when its points name a part.
    const Collider* c0 = info0->collider;
    const Collider* c1 = info1->collider;
    if (c0 && c1) {
      // One pair for the whole manifold: its deepest touching point speaks for it.
      int deepest = -1;
      for (int k = 0; k < points; ++k) {
        const btScalar d = m.getContactPoint(k).getDistance();
        // Negative distance means penetration, so the smallest wins: of -0.01, -0.03 and -0.02,
        // all within the limit, k = 1 is kept. If no point is close enough, deepest stays -1 and
        // nothing is reported.
        if (d <= kTouchDistance && (deepest < 0 || d < m.getContactPoint(deepest).getDistance())) deepest = k;
      }
      if (deepest >= 0 && c0 != c1) touch(*info0, *info1, m.getContactPoint(deepest));
      continue;
    }
    // At least one side is a body with several solids, so points of one manifold can belong to
    // different collider pairs and each is resolved by itself.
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

// Runs after CollectContacts: EndStep turns the touches recorded since BeginStep into events, and
// each one is delivered once to either side.
void PhysicsWorld::DispatchEvents() {
  // A pair not forgotten names live colliders: removing a collider forgets its pairs at once.
  for (const detail::ContactEvent& e : contacts_.EndStep()) {
    const detail::ContactPair& pair = contacts_.Pair(e.pair);
    if (pair.forgotten) continue;
    Deliver(e.kind, pair, *pair.a, *pair.b, true);
    // The first delivery runs game code that may remove either collider, so the flag is read again
    // before b is used.
    if (!pair.forgotten) Deliver(e.kind, pair, *pair.b, *pair.a, false);
  }
}

void PhysicsWorld::Deliver(detail::ContactEventKind kind, const detail::ContactPair& pair, Collider& self,
                           Collider& other, bool selfIsA) {
  using Kind = detail::ContactEventKind;
  GameObject& own = self.GetGameObject();
  // RebuildCollider sets bodyElsewhere_ only when there is a body on another object. With the body
  // on the same object this stays null, so its behaviours are not called twice.
  GameObject* bodyObject = self.bodyElsewhere_ ? &self.state_->body->GetGameObject() : nullptr;
  if (!HasListeners(own) && !(bodyObject && HasListeners(*bodyObject))) return;

  Collision collision;
  const bool isTrigger = kind == Kind::TriggerEnter || kind == Kind::TriggerExit;
  if (!isTrigger) {
    collision.collider = &other;
    collision.gameObject = &other.GetGameObject();
    collision.rigidbody = other.state_->body;
    // An exit has no current contact, so point, normal and separation keep their defaults.
    if (kind != Kind::CollisionExit) {
      collision.point = pair.point;
      // The stored normal points towards a; flipping it for b makes each receiver see it pointing
      // from the other collider towards itself.
      collision.normal = selfIsA ? pair.normal : -pair.normal;
      collision.separation = pair.separation;
    }
    // Dynamic bodies as they came into the step (before the solver pushed them apart); kinematic
    // ones as they moved during it.
    const auto velocity = [](const Collider& c) {
      const Rigidbody* b = c.state_->body;
      // A collider without a body, or whose body is not in Bullet, counts as standing still.
      if (!b || !b->inWorld_) return Vector3(0.0f);
      return b->applied_.isKinematic ? FromBt(b->body_->getLinearVelocity()) : b->velocityBefore_;
    };
    // Linear velocity only, seen from the other side: falling at (0, -5, 0) onto a static floor
    // gives (0, -5, 0) for the faller and (0, 5, 0) for the floor.
    collision.relativeVelocity = velocity(self) - velocity(other);
  }
  const auto callAll = [&](GameObject& go) {
    const Handle goHandle = go.GetHandle();
    // A callback may add or remove components, so the list is indexed and its size read again on
    // each turn; an iterator could be invalidated.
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
      // Checked after each callback, before go or other is touched again: either may have been
      // destroyed by it. False tells the caller to stop the whole delivery.
      if (!Object::Alive(goHandle) || pair.forgotten) return false;
    }
    return true;
  };
  // Taken before any callback runs, because afterwards the body's object may no longer exist to be
  // asked for its handle.
  const Handle bodyObjectHandle = bodyObject ? bodyObject->GetHandle() : Handle{};
  if (!callAll(own)) return;
  if (bodyObject && Object::Alive(bodyObjectHandle)) callAll(*bodyObject);
}

}  // namespace engine
