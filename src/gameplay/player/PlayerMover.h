#pragma once
// Farebolt::PlayerMover: turns the primary pointer into the path follower's follow flag and speed.
//
// Every frame, unless the end was reached or the level failed: ProgressUpdateSignal with the
// follower's RelativePosition; while held the footstep timer runs (a footstep each footStepDelay of
// held time; a release keeps the timer); a press fires PlayerMoveStartSignal and plays Run, a release
// fires PlayerMoveStopSignal and plays Idle. The speed is moveSpeed (+ powerupSpeedAmount under the
// power-up); on a walkway the follower always follows, at that speed plus the walkway's while held
// and at the walkway's alone while released; off a walkway it follows exactly while held. The speed
// is written every frame.
// Trigger nodes: index 1 starts a walkway at +elevatorSpeed, 2 at -elevatorSpeed, 0 ends it; others
// are ignored. LevelFailSignal -> Stop(): the follower stops and nothing moves any more.
// End reached (once): Idle, the compartment spawner stops cycling, the boarding routine starts (its
// first step runs at once), then +30 to the score. Boarding: wait until the active compartment is
// ready, add ceil((multiplier - 1) x score) in 32-bit floats, Run, tween to the compartment at the
// follower's speed, then Idle, LevelCompleteSignal, hide the model, close the doors and send the
// compartment away.
// Needs: follower (editor), the bus, PlayerAnimation, CompartmentSpawner, StorageManager and
// SoundManager (injected). Missing pieces are skipped: no follower, nothing moves; no spawner, the
// end completes at once with multiplier 1. No allocation per frame.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "runner/path/CallbackList.h"
#include "runner/path/ComplexPathFollower.h"

namespace Qorvex {
class StorageManager;
namespace Sounds {
class SoundManager;
}
}  // namespace Qorvex

namespace Farebolt {
namespace Player {
class PlayerAnimation;
}
namespace End {
class Compartment;
class CompartmentSpawner;
}  // namespace End

class PlayerMover : public engine::Behaviour {
 public:
  static constexpr int kEndBonus = 30;

  engine::Ref<Qorvex::PathCreator::ComplexPathFollower> follower;
  float moveSpeed = 5.0f;
  bool _canMove = true;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  engine::Ref<Player::PlayerAnimation> _animation;
  engine::Ref<End::CompartmentSpawner> _compartmentSpawner;
  Qorvex::StorageManager* _storageManager = nullptr;
  engine::Ref<Qorvex::Sounds::SoundManager> _soundManager;
  engine::audio::AudioClipPtr footStep;
  float footStepDelay = 0.3f;
  float elevatorSpeed = 2.0f;
  bool _lastFrameTap = false;
  bool _endReached = false;
  bool _autoSpeed = false;
  float _autoSpeedAmount = 0.0f;
  bool _powerup = false;
  float powerupSpeedAmount = 5.0f;
  float _currentTimer = 0.0f;

  // The follower's Follow flag: true while it advances the character.
  bool IsMoving() const;
  void SetPowerup(bool state) { _powerup = state; }
  void Stop();

  // The follower's events (public so that tests and tools can raise them directly).
  void EndReached();
  void TriggerReached(const Qorvex::PathCreator::NodeComplex& node);

  // The bonus of a multiplier on a score: ceil((multiplier - 1) x score), in 32-bit floats.
  static int MultiplierBonus(float multiplier, int score);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine BoardRoutine();
  // The end of the walk into the train: Idle, LevelCompleteSignal, the model hidden, doors closed.
  void FinishBoarding(End::Compartment* compartment);
  void Footstep(float deltaTime);

  engine::Listening endReached_;      // the follower's OnEndReached
  engine::Listening triggerReached_;  // the follower's onTriggerReached
};

}  // namespace Farebolt
