/*
 * Sets the starting tilt and leaves the swing itself to a looping tween.
 */
#include "runner/kit/PendulumMotion.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Runner::Core {

void PendulumMotion::Start() {
  if (autoStart) StartAnimation();
}

void PendulumMotion::StartAnimation() {
  engine::Transform* swung = target.Get();
  if (!swung) return;
  swung->SetLocalEulerAngles({0.0f, 0.0f, -oscillateBy});
  // The sweep is relative and twice the amplitude: with forward (0, 0, 1) and oscillateBy 30, it
  // starts at −30 and adds 60 to reach +30.
  const engine::Vector3 swing = swung->Forward() * (2.0f * oscillateBy);
  GetWorld()
      .Module<engine::TweenManager>()
      .LocalRotate(*swung, swing, duration, rotateMode)
      .SetEase(ease)
      .SetLoops(-1, loopType);
}

}  // namespace Runner::Core
