/*
 * Tweens its object between the zero pose and the powered pose.
 */
#include "gameplay/player/PlayerRoot.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenManager.h"

namespace Farebolt::Player {

// Goes through the same path as the end of a power-up, so a board left visible in the scene is
// hidden and any other starting pose eases to zero.
void PlayerRoot::Start() { SetPowerup(false); }

void PlayerRoot::SetPowerup(bool state) {
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  engine::Transform& root = GetTransform();
  tweens.LocalMove(root, state ? powerUpPos : engine::Vector3(0.0f), kPoseTime);
  tweens.LocalRotate(root, state ? powerUpRot : engine::Vector3(0.0f), kPoseTime,
                     engine::RotateMode::Shortest);
  if (auto* b = board.Get()) b->SetActive(state);
}

}  // namespace Farebolt::Player
