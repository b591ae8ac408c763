#pragma once
// Runner::Core::MoveLocalLoop: slides its target left and right along local x, forever.
//
// StartAnimation() (run before the first frame when autoMove is set): the target's local position
// becomes (−xDistanceFromCenter, y, z), y and z taken from this component's own object's local
// position; then the target's local x tweens to +xDistanceFromCenter over moveDuration with
// moveEase, yoyo without end, after a random delay in [0, moveDuration] (the world's Random).
// No target set: nothing happens.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Runner::Core {

class MoveLocalLoop : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float xDistanceFromCenter = 2.0f;
  float moveDuration = 1.0f;
  engine::Ease moveEase = engine::Ease::Linear;
  bool autoMove = true;

  void StartAnimation();
  void Start() override;
};

}  // namespace Runner::Core
