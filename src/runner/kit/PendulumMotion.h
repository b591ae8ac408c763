#pragma once
// Runner::Core::PendulumMotion: swings its target about its forward axis, forever.
//
// StartAnimation() (run before the first frame when autoStart is set): the target's local rotation
// becomes −oscillateBy degrees about z; then a local rotation by the target's forward direction ×
// 2 × oscillateBy (as Euler degrees) over `duration` with `rotateMode` and `ease`, looping without
// end with `loopType`. With the additive local mode and yoyo loops it swings from −oscillateBy to
// +oscillateBy and back. No target set: nothing happens.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"

namespace Runner::Core {

class PendulumMotion : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float oscillateBy = 0.0f;  // degrees
  float duration = 1.0f;
  engine::Ease ease = engine::Ease::OutSine;
  bool autoStart = true;
  engine::RotateMode rotateMode = engine::RotateMode::LocalAxisAdd;
  engine::LoopType loopType = engine::LoopType::Yoyo;

  void StartAnimation();
  void Start() override;
};

}  // namespace Runner::Core
