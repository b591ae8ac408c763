// PhysicsWorld: ray casts and overlap queries.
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

// ---------------------------------------------------------------- queries

namespace {
// Keeps the nearest hit and which child of a compound was struck. Filtering comes before the shape
// test, so an ignored trigger cannot hide a solid behind it.
struct ClosestHit final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool hitTriggers = false;
  int childIndex = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // PlaceStandalone gives triggers CF_NO_CONTACT_RESPONSE, so this flag is what tells them from
    // solids.
    return hitTriggers || o->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound Bullet passes the child number in m_triangleIndex. Hits arrive only when
    // nearer than the one before, so the last index written belongs to the hit that is kept.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Gathers what touches the probe as object and child index; one collider can appear once per
// contact point.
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
    // A positive distance is a gap: Bullet can report points that are near but apart. Exactly 0
    // counts as touching.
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
  // A direction this short cannot be normalized; hit stays as it was.
  if (glm::length(direction) < 1e-12f) return false;
  SyncStructure();
  // An infinite end point would spoil the ray arithmetic, so infinity and NaN become a finite
  // reach.
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * reach);
  ClosestHit result(from, to);
  result.hitTriggers = hitTriggers;
  bt_->world.rayTest(from, to, result);
  if (!result.hasHit()) return false;
  // A body with several solids is one Bullet object, so the child index has to pick the collider.
  hit.collider = ColliderOf(result.m_collisionObject, result.childIndex);
  if (!hit.collider) return false;
  hit.rigidbody = hit.collider->state_->body;
  hit.point = FromBt(result.m_hitPointWorld);
  hit.normal = FromBt(result.m_hitNormalWorld);
  // The direction was normalized, so the fraction scales to a length: 0.25 of a reach of 20 is 5.
  hit.distance = result.m_closestHitFraction * reach;
  return true;
}

// Appends to out; entries the caller already had keep their place and are neither sorted nor
// deduplicated.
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
  // Sorting makes the order independent of Bullet's and brings repeats together, as std::unique
  // needs: sequences 5, 2, 5 end as 2, 5.
  auto bySequence = [](const Collider* x, const Collider* y) { return x->Sequence() < y->Sequence(); };
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), bySequence);
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(first), out.end()), out.end());
}

}  // namespace engine
