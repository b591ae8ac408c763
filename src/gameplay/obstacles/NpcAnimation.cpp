/*
 * Finds the animation player in Awake, then starts the run or idle transition on it when asked.
 */
#include "gameplay/obstacles/NpcAnimation.h"

#include "engine/core/GameObject.h"

namespace Farebolt::Helper {

void NpcAnimation::Awake() {
  // A player assigned beforehand is kept.
  if (!_animationPlayer)
    _animationPlayer.Reset(GetGameObject().GetComponent<engine::anim::AnimationPlayer>());
}

void NpcAnimation::Run() {
  if (auto* player = _animationPlayer.Get(); player && run.clip) player->Play(run);
}

void NpcAnimation::Idle() {
  if (auto* player = _animationPlayer.Get(); player && idle.clip) player->Play(idle);
}

}  // namespace Farebolt::Helper
