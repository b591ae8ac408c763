#pragma once
// Farebolt::Helper::NpcAnimation: a commuter's idle and run clips on the animation player of its own
// object. Run() and Idle() play the transition when there is a player and do nothing otherwise.
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Farebolt::Helper {

class NpcAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::AnimationPlayer> _animationPlayer;
  engine::anim::ClipTransition idle;
  engine::anim::ClipTransition run;

  void Run();
  void Idle();

 protected:
  void Awake() override;
};

}  // namespace Farebolt::Helper
