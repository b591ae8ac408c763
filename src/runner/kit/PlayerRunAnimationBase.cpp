/*
 * Drives a character's clips from run signals and blends its run by sideways movement. Start plays
 * an idle clip; the run signal then sets _running, which lets Update smooth _lastMove and feed it
 * to the mixer state. A one-off clip clears _running, and its end event calls StartRunAnimation to
 * resume. Steps that play a clip get their player through Player(), which logs when there is none.
 */
#include "runner/kit/PlayerRunAnimationBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/RunnerSignals.h"

namespace Qorvex::Runner {

namespace {

// There is no dead zone: 0.01 gives a full 1, just as 5 does. Only the direction counts, and the
// smoothing in Update softens the jump.
float Sign(float value) {
  if (value > 0.0f) return 1.0f;
  if (value < 0.0f) return -1.0f;
  return 0.0f;
}

}  // namespace

engine::anim::AnimationPlayer* PlayerRunAnimationBase::Player(const char* step) {
  if (auto* player = animationPlayer.Get()) return player;
  engine::Log::Error(
      "PlayerRunAnimationBase on '{}': no animation player to {}; set 'animationPlayer' or add one "
      "to the object",
      Name(), step);
  return nullptr;
}

void PlayerRunAnimationBase::OnEnable() {
  if (!_signalBus) {
    engine::Log::Error(
        "PlayerRunAnimationBase on '{}': no signal bus injected; install RunnerInstaller in the "
        "scene's container",
        Name());
    return;
  }
  subscriptions_.Subscribe<RunnerSignals::StartRunSignal, &PlayerRunAnimationBase::StartRunAnimation>(
      *_signalBus, this);
  subscriptions_.Subscribe<LevelCompleteSignal, &PlayerRunAnimationBase::WinAnimation>(*_signalBus, this);
}

void PlayerRunAnimationBase::OnDisable() { subscriptions_.Clear(); }

void PlayerRunAnimationBase::WinAnimation() {
  auto* player = Player("play the win clip");
  if (!player) return;
  if (!winAnimation) {
    engine::Log::Error("PlayerRunAnimationBase on '{}': 'winAnimation' has no clip", Name());
    return;
  }
  player->Play(winAnimation, kFade);
}

void PlayerRunAnimationBase::OnValidate() {
  if (!animationPlayer) animationPlayer.Reset(GetGameObject().GetComponent<engine::anim::AnimationPlayer>());
}

void PlayerRunAnimationBase::Start() {
  auto* player = Player("play an idle clip");
  if (!player) return;
  if (idleAnimations.empty()) {
    engine::Log::Error(
        "PlayerRunAnimationBase on '{}': 'idleAnimations' is empty; it needs at least one clip", Name());
    return;
  }
  const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(idleAnimations.size()));
  const engine::anim::ClipPtr& idle = idleAnimations[static_cast<std::size_t>(pick)];
  // An empty slot in the list can be drawn; it then plays nothing and logs nothing.
  if (idle) player->Play(idle, kFade);
}

void PlayerRunAnimationBase::StartRunAnimation() {
  _running = true;
  auto* player = Player("play the run blend");
  if (!player) return;
  if (mixerTransition.children.empty()) {
    engine::Log::Error("PlayerRunAnimationBase on '{}': 'mixerTransition' has no clips", Name());
    return;
  }
  player->GetOrCreateState(mixerTransition);
  player->Play(mixerTransition, kFade);
}

void PlayerRunAnimationBase::Update() {
  if (!_running) return;
  const ISwerveSideMove* movement = _swerveMovement.Get();
  const float s = movement ? Sign(movement->SideMove()) : 0.0f;
  // Each frame covers a share of the remaining gap. With speed 2 and a 0.02 s frame the share is
  // 0.04, so heading from 0 to 1 gives 0.04, then 0.0784.
  _lastMove = _lastMove + (s - _lastMove) * GetWorld().GetTime().DeltaTime() * mixerSmoothingSpeed;
  // Reads the Ref directly, since Player() would log an error every frame.
  auto* player = animationPlayer.Get();
  if (!player) return;
  // _running stays true through the win clip, so the state must also be playing before its
  // parameter is written.
  if (auto* mixer = player->FindState(mixerTransition); mixer && mixer->IsPlaying())
    mixer->SetParameter({_lastMove, 1.0f});
}

void PlayerRunAnimationBase::PlayAnimationDuringRun(const engine::anim::ClipPtr& clip, float speed) {
  _running = false;
  auto* player = Player("play a clip during the run");
  if (!player || !clip) return;
  engine::anim::ClipState& state = player->Play(clip, kFade);
  state.SetSpeed(speed);
  engine::Ref<PlayerRunAnimationBase> self(this);
  state.SetEndEvent([self] {
    // The call is virtual, so a derived class's override also handles the return to running.
    if (auto* animation = self.Get()) animation->StartRunAnimation();
  });
}

}  // namespace Qorvex::Runner
