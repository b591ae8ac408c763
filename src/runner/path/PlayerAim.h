#pragma once
// Qorvex::PathCreator::PlayerAim: turns a part of a path-following character (its upper body, a
// weapon) towards the first Target of the block the character is about to enter, and back to its
// rest pose (the identity local rotation) when there is nothing ahead to aim at.
//
// When created it takes the nearest ComplexPathFollower on its object or its parents, and listens
// to its onApproachingBlock while enabled. Every frame the local rotation moves towards the goal by
// a spherical interpolation of frame time x speed: the look rotation towards the target while the
// target lies more than distanceAhead further along world z than the object, else the identity.
// Main thread only.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "runner/path/Block.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/Target.h"

namespace Qorvex::PathCreator {

class PlayerAim : public engine::Behaviour {
 public:
  float speed = 5.0f;          // interpolation factor per second
  float distanceAhead = 1.0f;  // the target must lie at least this much further along world z

  void OnApproachingBlock(Qorvex::PathCreator::Block* nextBlock);
  void CancelTarget() { _hasTarget = false; }

  bool HasTarget() const { return _hasTarget; }
  const engine::Vector3& TargetPosition() const { return _target; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(engine::reflect::TypeRegistry& types);

 protected:
  std::vector<engine::Ref<Target>> _activeTargets;  // kept for derived aims

 private:
  engine::Ref<ComplexPathFollower> _complexPathFollower;
  bool _hasTarget = false;
  engine::Vector3 _target{0.0f};
  engine::Listening _listener;  // to the follower's onApproachingBlock, while enabled
};

}  // namespace Qorvex::PathCreator
