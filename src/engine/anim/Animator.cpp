/*
 * Passes each late update's delta time on to the one attached player, and skips it when that
 * player is gone, inactive or disabled.
 */
#include "engine/anim/Animator.h"

#include <stdexcept>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::anim {

void Animator::Attach(AnimationPlayer& player) {
  // Attaching the same player again passes; a different live one throws before player_ changes.
  if (AnimationPlayer* existing = player_.Get(); existing && existing != &player)
    throw std::logic_error("Animator on \"" + GetGameObject().Name() +
                           "\" already drives an AnimationPlayer; put each player on its own object");
  player_.Reset(&player);
}

void Animator::LateUpdate() {
  AnimationPlayer* player = player_.Get();
  if (player && player->IsActiveAndEnabled()) player->Evaluate(GetWorld().GetTime().DeltaTime());
}

}  // namespace engine::anim
