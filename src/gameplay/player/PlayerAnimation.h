#pragma once
// Farebolt::Player::PlayerAnimation: the character's idle and run clips, each in a normal and a
// powered-up variant, handed to the animation player on the same object (which cross-fades with
// the fade stored in the transition).
//
// - Start: Idle().
// - Run(): powerRun while powered, else run. Idle(): powerIdle while powered, else idle.
// - PowerOn()/PowerOff(): switch the variant; the clip playing now is swapped for its twin only when
//   it is one of the pair being left (idle <-> powerIdle, run <-> powerRun), so the character never
//   changes between standing and running here.
// - Knocked(): the hit reaction (knocked back off balance) once, whatever played; returns its length
//   in seconds (0 when there is no knocked clip), after which the ragdoll takes the body over.
//   Nothing the walk asks for (Run, Idle, the power variants) replaces it once it played.
// Needs `_animationPlayer` (injected from the sibling, else looked up on the object in Awake);
// without one, or with a transition whose clip is missing, nothing plays.
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Farebolt::Player {

class PlayerAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::AnimationPlayer> _animationPlayer;
  engine::anim::ClipTransition idle;
  engine::anim::ClipTransition run;
  engine::anim::ClipTransition powerIdle;
  engine::anim::ClipTransition powerRun;
  engine::anim::ClipTransition knocked;
  bool _powerOn = false;
  bool _knocked = false;

  void Run();
  void Idle();
  void PowerOn();
  void PowerOff();
  float Knocked();
  bool IsKnocked() const { return _knocked; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Play(const engine::anim::ClipTransition& transition);
  bool IsPlaying(const engine::anim::ClipTransition& transition) const;
};

}  // namespace Farebolt::Player
