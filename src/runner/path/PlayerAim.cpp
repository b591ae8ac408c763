/*
 * Turns block events into one remembered world point and eases the local rotation towards it every
 * frame. Awake has to find the follower before OnEnable can subscribe to it. The point is copied
 * when the event arrives, so a target that moves afterwards does not shift the aim.
 */
#include "runner/path/PlayerAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"

namespace Qorvex::PathCreator {

void PlayerAim::Awake() {
  _complexPathFollower.Reset(GetGameObject().GetComponentInParent<ComplexPathFollower>());
}

void PlayerAim::OnEnable() {
  if (ComplexPathFollower* follower = _complexPathFollower.Get())
    _listener.Listen(*follower, follower->onApproachingBlock,
                     [this](Qorvex::PathCreator::Block* block) { OnApproachingBlock(block); });
}

void PlayerAim::OnDisable() { _listener.Reset(); }

void PlayerAim::OnApproachingBlock(Qorvex::PathCreator::Block* nextBlock) {
  // Only the first target counts: if its reference is empty, the aim is cleared even when later
  // ones exist.
  const Target* first = nextBlock && !nextBlock->Targets().empty() ? nextBlock->Targets()[0].Get() : nullptr;
  _hasTarget = first != nullptr;
  if (first) _target = first->GetTransform().Position();
}

void PlayerAim::Update() {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.Position();
  engine::Quaternion goal = engine::IdentityRotation();
  // With distanceAhead 1 and the object at z 10, a target at z 11 gives the rest pose and one at z
  // 11.5 is aimed at.
  if (_hasTarget && _target.z > position.z + distanceAhead)
    goal = engine::rotation::LookRotation(engine::mathf::Normalized(_target - position), engine::axis::Up);
  // The goal comes from a world direction but is applied as a local rotation, as the rest pose is.
  transform.SetLocalRotation(
      engine::rotation::Slerp(transform.LocalRotation(), goal, GetWorld().GetTime().DeltaTime() * speed));
}

void PlayerAim::Reflect(engine::reflect::TypeRegistry& types) {
  types.Component<PlayerAim>("PlayerAim")
      .Base<engine::Behaviour>()
      .Field("speed", &PlayerAim::speed)
      .Field("distanceAhead", &PlayerAim::distanceAhead);
}

}  // namespace Qorvex::PathCreator
