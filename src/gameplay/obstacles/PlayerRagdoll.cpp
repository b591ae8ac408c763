/*
 * Keeps an animated character's physics parts quiet while it lives and hands the body over to
 * physics when it dies. Awake gathers the parts and the colliders and bodies above them, then puts
 * trigger parts to sleep; SetDead wakes them and swaps the roles of parts and parents. The part
 * and parent lists can both contain what sits on this object, so the order of the loops in SetDead
 * decides its final state. Call SetDead before AddForce, or kinematic parts will not move.
 */
#include "gameplay/obstacles/PlayerRagdoll.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"

namespace Qorvex {
namespace {

template <class T>
void Collect(std::vector<engine::Ref<T>>& out, const std::vector<T*>& found) {
  // Clearing first lets GetReferences run again without doubling the entries.
  out.clear();
  for (T* item : found) out.emplace_back(item);
}

// The components T on the object's parents, nearest first (the object itself excluded).
template <class T>
std::vector<T*> OnParents(const engine::GameObject& object) {
  std::vector<T*> out;
  for (engine::Transform* p = object.GetTransform().Parent(); p; p = p->Parent())
    p->GetGameObject().GetComponents(out);
  return out;
}

}  // namespace

// Replaces whatever the fields hold, unlike Awake, which fills only the empty ones.
void PlayerRagdoll::GetReferences() {
  engine::GameObject& self = GetGameObject();
  animator.Reset(self.GetComponent<engine::anim::Animator>());
  Collect(colliders, self.GetComponentsInChildren<engine::Collider>(true));
  Collect(rigidbodies, self.GetComponentsInChildren<engine::Rigidbody>(true));
}

void PlayerRagdoll::Awake() {
  engine::GameObject& self = GetGameObject();
  if (!animator) animator.Reset(self.GetComponent<engine::anim::Animator>());
  if (colliders.empty()) Collect(colliders, self.GetComponentsInChildren<engine::Collider>(true));
  if (rigidbodies.empty()) Collect(rigidbodies, self.GetComponentsInChildren<engine::Rigidbody>(true));
  // Its own object and all its parents.
  std::vector<engine::Collider*> parentColliders = self.GetComponents<engine::Collider>();
  for (auto* c : OnParents<engine::Collider>(self)) parentColliders.push_back(c);
  std::vector<engine::Rigidbody*> parentBodies = self.GetComponents<engine::Rigidbody>();
  for (auto* b : OnParents<engine::Rigidbody>(self)) parentBodies.push_back(b);
  // Has to come before the loop below, since IsParentCollider searches this list to spare the
  // colliders that stay in use while alive.
  Collect(_parentColliders, parentColliders);
  Collect(_parentRbs, parentBodies);
  // A living body's parts are triggers inside the parent's collider and each other: they would
  // only cost contact tests every physics step. They sleep until the body dies.
  for (auto& ref : colliders)
    if (auto* c = ref.Get(); c && c->isTrigger && c->Enabled() && !IsParentCollider(*c)) {
      c->SetEnabled(false);
      // Only parts switched off here are remembered, so a part that was already disabled stays
      // disabled after death.
      _sleepingParts.push_back(ref);
    }
}

bool PlayerRagdoll::IsParentCollider(const engine::Collider& collider) const {
  for (const auto& ref : _parentColliders)
    if (ref.Get() == &collider) return true;
  return false;
}

void PlayerRagdoll::SetDead() {
  if (_isDead) return;
  for (auto& ref : colliders)
    if (auto* c = ref.Get()) c->isTrigger = false;
  // The triggers were made solid just above, so the sleeping parts wake as solid colliders and
  // never act as triggers in between.
  for (auto& ref : _sleepingParts)
    if (auto* c = ref.Get()) c->SetEnabled(true);
  _sleepingParts.clear();
  for (auto& ref : rigidbodies)
    if (auto* b = ref.Get()) b->isKinematic = false;
  for (auto& ref : _parentColliders)
    if (auto* c = ref.Get()) c->SetEnabled(false);
  // A body on this object was made dynamic two loops earlier and turns kinematic again here, so
  // AddForce has no effect on it.
  for (auto& ref : _parentRbs)
    if (auto* b = ref.Get()) b->isKinematic = true;
  // A running animator would keep writing poses over the ones physics gives the parts.
  if (auto* a = animator.Get()) a->SetEnabled(false);
  _isDead = true;
}

void PlayerRagdoll::AddForce(engine::Vector3 force) {
  // Each body gets the whole force, not a share: a force of 10 on eight dynamic bodies adds up to
  // an impulse of 80.
  for (auto& ref : rigidbodies)
    if (auto* b = ref.Get()) b->AddForce(force, engine::ForceMode::Impulse);  // kinematic ones ignore it
}

}  // namespace Qorvex
