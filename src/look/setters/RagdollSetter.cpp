/*
 * Applies one set of physics values to a whole rig, or scales or removes its parts. Each operation
 * searches the hierarchy again and writes to what it finds at that moment. Nothing is cached, so
 * components added later keep their own values until the operation is run again.
 */
#include "look/setters/RagdollSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Qorvex {
namespace {

constexpr bool kIncludeInactive = true;

// Returns the pointers in a vector of their own, so DeleteAll() can destroy components while it
// loops over them.
template <class T>
std::vector<T*> Below(engine::GameObject& root) {
  return root.GetComponentsInChildren<T>(kIncludeInactive);
}

}  // namespace

void RagdollSetter::UpdateAll() {
  UpdateRigidBodies(true);
  UpdateColliders(true);
  UpdateJoints();
}

void RagdollSetter::UpdateRigidBodies(bool log) {
  for (engine::Rigidbody* body : Below<engine::Rigidbody>(GetGameObject())) {
    body->drag = drag;
    body->angularDrag = angularDrag;
    body->isKinematic = isKinematic;
  }
  if (log) engine::Log::Info("Rigidbody Updated!");
}

void RagdollSetter::UpdateColliders(bool log) {
  for (engine::Collider* collider : Below<engine::Collider>(GetGameObject()))
    collider->SetIsTrigger(isTrigger);
  if (log) engine::Log::Info("Colliders Updated!");
}

// Has no log switch, so it writes its message on every call, even when it finds no joint.
void RagdollSetter::UpdateJoints() {
  for (engine::CharacterJoint* joint : Below<engine::CharacterJoint>(GetGameObject())) {
    joint->enableProjection = enableProjection;
    joint->enablePreprocessing = enablePreprocessing;
  }
  engine::Log::Info("Joints Updated!");
}

// Works on the current masses, so calls add up: a mass of 3 becomes 6 with factor 2 and returns to
// 3 with 0.5. After a factor of 0 no later factor brings the masses back.
void RagdollSetter::ChangeMasses(float factor) {
  for (engine::Rigidbody* body : Below<engine::Rigidbody>(GetGameObject())) body->mass *= factor;
  // "{}" prints the shortest text that reads back as the same float: 2, 0.5, 1.25.
  engine::Log::Info("Rigidbody Mass Updated By factor {}", factor);
}

// Joints go first so that none of them outlives the bodies it connects. Each later search runs
// after the previous kind has been destroyed.
void RagdollSetter::DeleteAll() {
  engine::World& world = GetWorld();
  for (engine::CharacterJoint* joint : Below<engine::CharacterJoint>(GetGameObject()))
    world.DestroyImmediate(*joint);
  for (engine::Collider* collider : Below<engine::Collider>(GetGameObject()))
    world.DestroyImmediate(*collider);
  for (engine::Rigidbody* body : Below<engine::Rigidbody>(GetGameObject())) world.DestroyImmediate(*body);
}

}  // namespace Qorvex
