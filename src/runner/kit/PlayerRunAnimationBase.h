#pragma once
// Qorvex::Runner::PlayerRunAnimationBase: the runner character's animation: an idle clip until the
// run starts, then a 2D run blend leaning into the sideways motion, a win clip on completion, and
// one-off clips during the run after which the blend resumes. Derived character animations
// override any operation below.
//
// - Awake: the editor check (an empty animationPlayer is filled with the one on the same object).
// - While enabled: StartRunAnimation hears StartRunSignal, WinAnimation hears LevelCompleteSignal.
// - Start: plays one of idleAnimations, chosen uniformly with the world's Random.
// - StartRunAnimation(): _running = true; makes the mixer's state, then plays mixerTransition with a
//   0.3 s fade.
// - WinAnimation(): plays winAnimation with a 0.3 s fade.
// - PlayAnimationDuringRun(clip, speed): _running = false; plays clip with a 0.3 s fade at playback
//   speed `speed`; its end event (replaced, not added to) runs StartRunAnimation().
// - Every frame while _running: s = sign of _swerveMovement's SideMove (0 for 0);
//   _lastMove += (s − _lastMove) × frame time × mixerSmoothingSpeed (not clamped); the mixer's
//   parameter becomes (_lastMove, 1) while its state plays.
// Injected: _signalBus and _swerveMovement (see ISwerveSideMove.h). Content faults never throw: no
// animation player, no idle clip, an empty mixer or no win clip log an error naming the object and
// that step does nothing. Not injected: logs an error and hears nothing.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/MixerTransition2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "input/runner/ISwerveSideMove.h"

namespace Qorvex::Runner {

class PlayerRunAnimationBase : public engine::Behaviour {
 public:
  static constexpr float kFade = 0.3f;

  engine::Ref<engine::anim::AnimationPlayer> animationPlayer;
  std::vector<engine::anim::ClipPtr> idleAnimations;
  engine::anim::ClipPtr winAnimation;
  engine::anim::MixerTransition2D mixerTransition;
  float mixerSmoothingSpeed = 2.0f;

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::Ref<ISwerveSideMove> _swerveMovement;
  bool _running = false;
  float _lastMove = 0.0f;

  // Slot order: enable, disable, WinAnimation, the editor check, Start, StartRunAnimation, the frame
  // step, PlayAnimationDuringRun.
  void OnEnable() override;
  void OnDisable() override;
  virtual void WinAnimation();
  virtual void OnValidate();
  void Start() override;
  virtual void StartRunAnimation();
  void Update() override;
  virtual void PlayAnimationDuringRun(const engine::anim::ClipPtr& clip, float speed);

 protected:
  void Awake() override { OnValidate(); }
  // The animation player, or null after logging what is missing for `step`.
  engine::anim::AnimationPlayer* Player(const char* step);

 private:
  engine::signals::SignalSubscriptions subscriptions_;
};

}  // namespace Qorvex::Runner
