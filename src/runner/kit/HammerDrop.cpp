/*
 * Puts the hammer in its squashed ground pose, then lets two endless tweens swing it to the
 * raised, unsquashed pose and back.
 */
#include "runner/kit/HammerDrop.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Runner::Core {

void HammerDrop::Start() {
  if (autoStart) StartAnimation();
}

void HammerDrop::StartAnimation() {
  engine::Transform* target = hammer.Get();
  if (!target) return;
  // Read before the squash is applied, because the scale tween ends at this value. A scale of (2,
  // 2, 2) drops to (3, 1, 3).
  _startScale = target->LocalScale();
  _dropScale = {_startScale.x * 1.5f, _startScale.y * 0.5f, _startScale.z * 1.5f};
  target->SetLocalScale(_dropScale);

  _closedPosition = target->Position();
  _openPosition = _closedPosition + target->Up() * dropHeightFromNormal;
  target->SetPosition(_closedPosition);

  // Both tweens share this delay, the duration and the ease, which keeps the full squash at the
  // ground and the normal shape at the top.
  const float delay = GetWorld().GetRandom().Range(0.0f, 1.0f);
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  tweens.Scale(*target, _startScale, dropTime)
      .SetEase(dropEase)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(delay);
  tweens.Move(*target, _openPosition, dropTime)
      .SetEase(dropEase)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(delay);
}

}  // namespace Runner::Core
