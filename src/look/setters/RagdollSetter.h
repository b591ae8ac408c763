#pragma once
// Qorvex::RagdollSetter: a set-up tool for a ragdoll rig: gives one set of physics values to every
// rigid body, collider and character joint on its object and below it (inactive objects included,
// since a rig usually waits disabled until it is needed). Run from editing tools; nothing in the
// game calls it. Each operation logs what it did:
//   UpdateRigidBodies(log)  drag, angular drag, kinematic flag      "Rigidbody Updated!"
//   UpdateColliders(log)    trigger flag                            "Colliders Updated!"
//   UpdateJoints()          projection and preprocessing flags      "Joints Updated!"
//   UpdateAll()             the three above, in that order
//   ChangeMasses(factor)    every mass times factor                 "Rigidbody Mass Updated By factor 0.5"
//   DeleteAll()             destroys at once every joint, then every collider, then every body
#include "engine/core/Behaviour.h"

namespace Qorvex {

class RagdollSetter : public engine::Behaviour {
 public:
  bool isTrigger = false;
  bool isKinematic = false;
  bool enableProjection = false;
  bool enablePreprocessing = false;
  float drag = 0.3f;
  float angularDrag = 0.3f;

  void UpdateAll();
  void UpdateRigidBodies(bool log = true);
  void UpdateColliders(bool log = true);
  void UpdateJoints();
  void ChangeMasses(float factor = 1.0f);
  void DeleteAll();
};

}  // namespace Qorvex
