#pragma once
// Stackyard::Helper::FollowXZ: an object that trails a target over the ground. Each frame
// UpdatePosition(frame time): nothing without a target; closer than sqrt(0.05), it stays; farther
// than 1, it jumps onto the target (all three coordinates); otherwise it steps along the direction to
// the target in x and z by speed x frame time, each step clamped to [-0.2, 0.2], and holds its
// height at _y. Init gives each later sibling a little more speed (+0.05 per index); Stop() clears
// the target (the stack does it when the object is taken off).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Stackyard::Helper {

class FollowXZ : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _toFollow;
  float _speed = 0.0f;
  int _siblingIndex = 0;
  float _y = 0.0f;

  void Init(float speed, engine::Transform* toFollow, int index, float y);
  void Stop() { _toFollow = nullptr; }
  void UpdatePosition(float deltaTime);

 protected:
  void Update() override;
};

}  // namespace Stackyard::Helper
