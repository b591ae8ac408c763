/*
 * Chooses a clip by the power flag and sends every request through Play, which drops it once the
 * knocked flag is set. The power switches set the flag first and then test for the old variant's
 * clip, so that Idle or Run already resolves to its twin.
 */
#include "gameplay/player/PlayerAnimation.h"

#include "engine/core/GameObject.h"

namespace Farebolt::Player {

void PlayerAnimation::Awake() {
  if (!_animationPlayer)
    _animationPlayer.Reset(GetGameObject().GetComponent<engine::anim::AnimationPlayer>());
}

void PlayerAnimation::Start() { Idle(); }

void PlayerAnimation::Play(const engine::anim::ClipTransition& transition) {
  auto* player = _animationPlayer.Get();
  if (!player || !transition.clip || _knocked) return;
  player->Play(transition);
}

bool PlayerAnimation::IsPlaying(const engine::anim::ClipTransition& transition) const {
  auto* player = _animationPlayer.Get();
  if (!player || !transition.clip) return false;
  const engine::anim::AnimationState* current = player->Current();
  // The state played last is the one "playing now"; a state still fading out does not count.
  return current && player->IsPlaying(transition.clip) &&
         static_cast<const engine::anim::AnimationState*>(player->FindState(transition.clip.get())) ==
             current;
}

void PlayerAnimation::Run() { Play(_powerOn ? powerRun : run); }
void PlayerAnimation::Idle() { Play(_powerOn ? powerIdle : idle); }

float PlayerAnimation::Knocked() {
  if (!_animationPlayer || !knocked.clip) return 0.0f;
  // Play has to come before the flag, because it refuses every clip once _knocked is set.
  Play(knocked);
  _knocked = true;
  // A 2 s clip at speed 2 returns 1 s; a speed of zero or less counts as 1, so the division holds.
  const float speed = knocked.speed > 0.0f ? knocked.speed : 1.0f;
  return knocked.clip->Length() / speed;
}

void PlayerAnimation::PowerOn() {
  _powerOn = true;
  if (IsPlaying(idle))
    Idle();
  else if (IsPlaying(run))
    Run();
}

void PlayerAnimation::PowerOff() {
  _powerOn = false;
  if (IsPlaying(powerIdle))
    Idle();
  else if (IsPlaying(powerRun))
    Run();
}

}  // namespace Farebolt::Player
