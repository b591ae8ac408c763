#pragma once
// What the files of PhysicsWorld share: the broadphase groups, small helpers over transforms and
// Bullet objects, and the Bullet world itself (PhysicsWorld::BulletParts). Internal to
// src/engine/physics/PhysicsWorld*.cpp.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/BitCast.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_parts {

using detail::FromBt;
using detail::MakeBtTransform;
using detail::ToBt;

// Broadphase groups by owner. Colliders without a body never meet each other; everything meets
// the queries.
inline constexpr int kQueryGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStaticGroup = 1 << 6;
inline constexpr int kKinematicGroup = 1 << 7;
inline constexpr int kDynamicGroup = 1 << 8;
inline constexpr int kBodyGroups = kKinematicGroup | kDynamicGroup;

inline int MaskFor(int group) {
  return group == kStaticGroup ? (kBodyGroups | kQueryGroup) : (kStaticGroup | kBodyGroups | kQueryGroup);
}

// Contact points up to this distance count as touching: a resting body jitters about zero, and a
// little slack keeps it from flickering between enter and exit.
inline constexpr btScalar kTouchDistance = 0.01f;

// Our drag shrinks velocity by 1 / (1 + d dt) per step; Bullet's damping f by (1 - f)^dt.
inline btScalar DampingFactor(float perSecond, float dt) {
  if (perSecond <= 0.0f || dt <= 0.0f) return 0.0f;
  const double perStep = 1.0 / (1.0 + static_cast<double>(perSecond) * dt);
  return static_cast<btScalar>(1.0 - std::pow(perStep, 1.0 / dt));
}

inline const detail::ProxyInfo* InfoOf(const btCollisionObject* o) {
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

inline int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

inline Vector3 ScaledCenter(const Collider& c, const Vector3& scale) { return c.center * scale; }

// The world pose. A root's is its local pose, read without building the world matrix that
// nothing else may need this frame (and it is the same value: no parent to combine with).
inline void ReadPose(const Transform& t, Vector3& pos, Quaternion& rot) {
  if (t.Parent()) {
    pos = t.Position();
    rot = t.Rotation();
  } else {
    pos = t.LocalPosition();
    rot = t.LocalRotation();
  }
}

template <class T>
inline std::uint32_t Bits(const T& value) {
  static_assert(sizeof(T) == sizeof(std::uint32_t));
  return engine::BitCast<std::uint32_t>(value);
}

// Whether a callback on this object would reach anyone: most objects in a pair (the ground, a
// crate) have no behaviours, and their side of the pair costs nothing then.
inline bool HasListeners(const GameObject& go) { return go.ActiveBehaviourCount() > 0; }

// A collider's frame relative to a reference transform (position in the reference's rotated frame,
// world units: Bullet bodies have no scale).
inline void RelativeFrame(const Transform& ref, const Transform& t, const Vector3& offset, Vector3& pos,
                          Quaternion& rot) {
  const Quaternion inv = glm::inverse(ref.Rotation());
  const Vector3 world = t.Position() + t.Rotation() * offset;
  pos = inv * (world - ref.Position());
  rot = glm::normalize(inv * t.Rotation());
}

inline void EraseFrom(std::vector<Collider*>& list, const Collider* c) { std::erase(list, c); }

inline void InsertBySequence(std::vector<Collider*>& list, Collider* c) {
  auto at = std::lower_bound(list.begin(), list.end(), c, [](const Collider* x, const Collider* y) {
    return x->Sequence() < y->Sequence();
  });
  list.insert(at, c);
}

// Bullet keeps contact points from earlier steps and only re-measures them along their old normal.
// That suits pairs the solver keeps together; a trigger (or two bodies that cannot push each other)
// passes right through, and its old points would read as deep overlap long after it left. Such
// pairs start every step empty: cleared just before Bullet steps, and only when one side is awake
// (Bullet looks at a pair only then; when both sleep nothing moved, and the points stay as they
// were). Nothing between the pose sync and Bullet's narrow phase changes whether an object is
// awake, so this is what clearing in the narrow phase itself would do, without a callback on
// every pair.
inline bool Unsolved(const btCollisionObject& o0, const btCollisionObject& o1) {
  return !(o0.hasContactResponse() && o1.hasContactResponse() &&
           (!o0.isStaticOrKinematicObject() || !o1.isStaticOrKinematicObject()));
}

inline void ClearIfLookedAt(btPersistentManifold& m) {
  const btCollisionObject& o0 = *m.getBody0();
  const btCollisionObject& o1 = *m.getBody1();
  if (m.getNumContacts() > 0 && Unsolved(o0, o1) && (o0.isActive() || o1.isActive())) m.clearManifold();
}

// Says when a manifold was freed, so that a list of manifolds taken earlier is known to be stale.
// Also keeps colliders switched off in place out of the narrow phase and the solver.
struct WatchedDispatcher final : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool released = true;
  static bool Off(const btCollisionObject* o) {
    const auto* info = InfoOf(o);
    return info && info->off;
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return !Off(a) && !Off(b) && btCollisionDispatcher::needsCollision(a, b);
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return !Off(a) && !Off(b) && btCollisionDispatcher::needsResponse(a, b);
  }
  void releaseManifold(btPersistentManifold* manifold) override {
    released = true;
    btCollisionDispatcher::releaseManifold(manifold);
  }
};

}  // namespace engine::physics_parts

namespace engine {

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  const std::size_t index = item.listIndex_;
  list[index] = list.back();
  list[index]->listIndex_ = index;
  list.pop_back();
}

struct PhysicsWorld::BulletParts {
  btDefaultCollisionConfiguration config;
  physics_parts::WatchedDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  physics_parts::PairFilter filter;
  btAlignedObjectArray<const btDbvtNode*> dbvtStack;  // PairWithOverlapping's, kept between calls

  BulletParts() {
    // Only objects that are awake get their bounds recomputed; we wake what moved.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  }
};

}  // namespace engine
