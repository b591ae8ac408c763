/*
 * Puts the target at the left end of its slide and hands the rest to the world's TweenManager, so
 * no per-frame code is needed here.
 */
#include "runner/kit/MoveLocalLoop.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Runner::Core {

void MoveLocalLoop::Start() {
  if (autoMove) StartAnimation();
}

void MoveLocalLoop::StartAnimation() {
  engine::Transform* moved = target.Get();
  if (!moved) return;
  const engine::Vector3 own = GetTransform().LocalPosition();
  // Placed before the tween is made, so the target waits out its random delay at the left end.
  moved->SetLocalPosition({-xDistanceFromCenter, own.y, own.z});
  const float delay = GetWorld().GetRandom().Range(0.0f, moveDuration);
  GetWorld()
      .Module<engine::TweenManager>()
      .LocalMoveAxis(*moved, 0, xDistanceFromCenter, moveDuration)
      .SetEase(moveEase)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(delay);
}

}  // namespace Runner::Core
