#pragma once
// engine::PhysicsWorld: the Bullet world of one engine::World, made on first use by the first
// collider, body or joint (world.Module<PhysicsWorld>()). It steps once per fixed step through the
// Physics phase hook (World.h: 0.02 s, a few at most per frame), which makes it deterministic in
// the headless loop.
//
// One step, in order:
//   1. structure: shapes, bodies and joints whose authored values, membership or scale changed are
//      rebuilt (nothing is rebuilt in a steady step);
//   2. poses in: colliders without a body, triggers and kinematic bodies whose transform moved are
//      placed where their transform is; the ones that stood still are left asleep, so Bullet does
//      not recompute their bounds;
//   3. Bullet steps by the fixed step;
//   4. poses out: awake dynamic bodies write their pose to their transforms, parents first;
//   5. contacts: this step's touching pairs are compared with the last step's and the callbacks
//      run on every behaviour of both objects: OnTriggerExit / OnCollisionExit, then
//      OnTriggerEnter / OnCollisionEnter, then OnCollisionStay for every solid pair that touches
//      (in the step it starts too). Within each kind, pairs go in the creation order of their
//      colliders. A pair that involves a trigger is a trigger pair.
// A pair reports only when at least one side belongs to a Rigidbody (kinematic or not): two
// colliders without a body, a trigger among them, never meet. Colliders of one body never meet.
// A callback may enable, disable, move or destroy anything; a collider disabled or destroyed during
// the callbacks gets no further callbacks of that step.
// A steady step allocates nothing on the heap (buffers are reused).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
struct Collision;

class PhysicsWorld final : public WorldModule {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);

  // One step of `dt` seconds (see above). The Physics hook calls it with the fixed step; tools and
  // benchmarks may call it directly.
  void Step(float dt);

  // Nearest collider hit by the ray within maxDistance; triggers only when asked.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), bool hitTriggers = false);
  // Colliders touching a sphere, appended to `out` in creation order.
  void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                     bool hitTriggers = true);

  // The Bullet world underneath, for benchmarks and diagnostics. Do not add or remove objects.
  btDiscreteDynamicsWorld& Bullet();
  // Pairs touching after the last step (diagnostics, tests).
  std::size_t TouchingPairCount() const { return contacts_.PairCount(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterJoint;
  struct BulletParts;

  // The collider behind a Bullet object (and compound child index), or null.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  // Registration, from the components' lifecycle.
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item);
  void Add(Collider& c);
  void Remove(Collider& c);
  // Disabling: a built collider of its own stays in Bullet, filtered out (SwitchOn brings it back
  // as it was); any other is removed.
  void SwitchOff(Collider& c);
  void SwitchOn(Collider& c);
  void SetFilter(Collider& c, bool on);
  void PairWithOverlapping(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);
  void Add(CharacterJoint& j);
  void Remove(CharacterJoint& j);

  // What the per-step check of a collider compares, one entry per collider at its list index: the
  // check walks dense memory and reads only the collider's first cache line, its shape's own
  // fields and its transform's change count.
  using AuthoredBits = std::array<std::uint32_t, 6>;  // centre, then the shape's own values
  // A moved collider is placed from here too, so that the step reaches its own Bullet object
  // without reading the collider's state.
  struct ColliderWatch {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    std::uint32_t seenChange = 0;         // the transform's change count as last followed
    std::uint32_t awakeIndex = 0;         // in awake_, while the collider is listed there
    AuthoredBits built{};                 // the authored values the shape was built from
    const void* parent = nullptr;         // the transform's parent as built
    btCollisionObject* object = nullptr;  // its own Bullet object (the state owns it), or null
    Vector3 scale{1.0f};                  // the lossy scale the shape was built with
    // The rotation its own object was last placed with, and the centre's offset under it.
    Vector3 placedOffset{0.0f};
    Quaternion placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // The same for a body's authored values.
  using BodyBits = std::array<std::uint32_t, 4>;
  static AuthoredBits Authored(const Collider& c);
  static BodyBits Authored(const Rigidbody& b);
  static bool Unchanged(const Collider& c, const AuthoredBits& built);
  static bool Unchanged(const Rigidbody& b, const BodyBits& built);
  ColliderWatch& Watch(const Collider& c);

  // 1. structure. With `placeMoved` (the step), the own objects of colliders whose transform
  // moved are placed in the same pass over the colliders (part of 2.).
  void SyncStructure(bool placeMoved = false);
  void ResolveAttachments();
  void DetectChanges(bool placeMoved);
  void MarkDirty(Collider& c);
  void MarkDirty(Rigidbody& b);
  void MarkDirty(CharacterJoint& j);
  void RebuildCollider(Collider& c);
  void DetachCollider(Collider& c);
  void RebuildBody(Rigidbody& b);
  void ApplyAuthored(Rigidbody& b);
  btCollisionShape& BuildBodyShape(Rigidbody& b);
  void ConfigureBulletBody(Rigidbody& b, btCollisionShape& shape);
  void PutBodyIn(Rigidbody& b);
  void TakeBodyOut(Rigidbody& b);
  void PlaceStandalone(Collider& c);
  void RebuildJoint(CharacterJoint& j);
  void DropJoint(CharacterJoint& j);
  void SortDynamicBodies();
  // Bullet membership, and the lists the step walks instead of every component.
  void TakeOut(Collider& c);
  void Wake(ColliderWatch& w, Collider& c, std::uint64_t untilStep);
  void Unlist(Collider& c);
  void EnterWorld(Rigidbody& b, int group, int mask);
  // 2. and 4.
  void PlaceAt(ColliderWatch& w, const Collider& c, const Vector3& position, const Quaternion& rotation);
  void PlaceMoved(ColliderWatch& w, Collider& c, std::uint32_t change);
  void SyncPosesIn();
  void WritePosesOut();
  // Before 3.: pairs the solver does not hold together start the step without old points.
  void ClearUnsolvedPairs();
  // 5.
  void CollectContacts();
  void DispatchEvents();
  void Deliver(detail::ContactEventKind kind, const detail::ContactPair& pair, Collider& self,
               Collider& other, bool selfIsA);

  World& world_;
  std::unique_ptr<BulletParts> bt_;
  World::PhaseHookId hook_ = 0;
  float fixedDt_ = 0.02f;

  std::vector<Collider*> colliders_;
  std::vector<ColliderWatch> watch_;  // colliders_'s, at the same index
  std::vector<Rigidbody*> bodies_;
  std::vector<BodyBits> bodyBuilt_;  // bodies_'s authored values as built, at the same index
  std::vector<CharacterJoint*> joints_;
  std::vector<Rigidbody*> dynamicBodies_;  // in write-back order (parents first)
  std::vector<Rigidbody*> liveBodies_;     // bodies in Bullet, any order
  // Own objects of colliders that Bullet keeps active, and the last step each stays awake for
  // unless it moves again.
  struct Awake {
    Collider* collider;
    std::uint64_t until;
  };
  std::vector<Awake> awake_;
  // Manifolds with points whose pair the solver does not hold together, as of the last contact
  // read: the ones the next step may have to empty (valid while the dispatcher freed none).
  std::vector<btPersistentManifold*> unsolved_;
  std::vector<std::uint32_t> moved_;  // this step's moved own objects, as list indices (reused)
  std::uint64_t nextStep_ = 1;        // the step that runs next (or is being prepared)
  bool attachmentsDirty_ = true;
  bool structureDirty_ = true;  // something is marked for rebuilding
  bool dynamicOrderDirty_ = true;
  bool stepping_ = false;
  detail::ContactTracker contacts_;
};

}  // namespace engine
