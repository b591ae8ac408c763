/*
 * Turns the held pointer into a speed and a follow flag for the follower, which reports back
 * through two callbacks. Trigger nodes change the walkway state that a later Update reads, and the
 * end of the path hands control to BoardRoutine. From then on _endReached keeps Update out, while
 * the routine waits for a ready compartment, adds the bonus and tweens the character in, finishing
 * in FinishBoarding. Callbacks hold Refs and check them when they run, since the mover or the
 * train may be gone by then.
 */
#include "gameplay/player/PlayerMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/pointer/Input.h"
#include "engine/routine/RoutineWaits.h"
#include "engine/tween/TweenManager.h"
#include "feedback/sounds/SoundManager.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/player/PlayerAnimation.h"

namespace Farebolt {

using Helper::FareboltSignals;
using Qorvex::PathCreator::NodeComplex;

// Rounds up: multiplier 1.5 on score 25 gives 12.5, so 13. A multiplier of 1 gives 0, and one
// below 1 gives a negative bonus for a positive score.
int PlayerMover::MultiplierBonus(float multiplier, int score) {
  const float product = (multiplier - 1.0f) * static_cast<float>(score);
  return static_cast<int>(std::ceil(product));
}

bool PlayerMover::IsMoving() const {
  const auto* f = follower.Get();
  return f && f->Follow();
}

void PlayerMover::OnEnable() {
  if (_signalBus) _signalBus->Subscribe<Qorvex::LevelFailSignal, &PlayerMover::Stop>(this);
  auto* f = follower.Get();
  if (!f) return;
  listened_ = follower;
  engine::Ref<PlayerMover> self(this);
  endToken_ = f->OnEndReached().Add([self] {
    if (auto* mover = self.Get()) mover->EndReached();
  });
  triggerToken_ = f->onTriggerReached.Add([self](NodeComplex& node) {
    if (auto* mover = self.Get()) mover->TriggerReached(node);
  });
}

void PlayerMover::OnDisable() {
  if (_signalBus) _signalBus->TryUnsubscribe<Qorvex::LevelFailSignal, &PlayerMover::Stop>(this);
  if (auto* f = listened_.Get()) {
    f->OnEndReached().Remove(endToken_);
    f->onTriggerReached.Remove(triggerToken_);
  }
  listened_.Reset();
}

void PlayerMover::Start() {
  auto* f = follower.Get();
  if (!f) {
    engine::Log::Warning("PlayerMover on '{}': no follower set; the character will not move", Name());
    return;
  }
  if (f->path.Get()) f->PrepareFollow();
}

void PlayerMover::Stop() {
  if (auto* f = follower.Get()) f->StopFollowPath();
  // Without this the next Update would set the follow flag again while the pointer is held.
  _canMove = false;
}

void PlayerMover::Update() {
  if (_endReached || !_canMove) return;
  auto* f = follower.Get();
  if (_signalBus)
    _signalBus->Fire(Qorvex::ProgressUpdateSignal{.Progress = f ? f->RelativePosition() : 0.0f});

  const bool held = GetWorld().Module<engine::Input>().PointerHeld();
  if (held) {
    Footstep(GetWorld().GetTime().DeltaTime());
    if (!_lastFrameTap) {
      if (_signalBus) _signalBus->Fire<FareboltSignals::PlayerMoveStartSignal>();
      if (auto* a = _animation.Get()) a->Run();
    }
  } else if (_lastFrameTap) {
    if (_signalBus) _signalBus->Fire<FareboltSignals::PlayerMoveStopSignal>();
    if (auto* a = _animation.Get()) a->Idle();
  }

  float speed = moveSpeed + (_powerup ? powerupSpeedAmount : 0.0f);
  bool follow = held;
  if (_autoSpeed) {
    // The floor carries the character; holding adds the walk, the power-up only while walking.
    follow = true;
    // With the default speeds and no power-up, a forward walkway gives 7 held and 2 released; a
    // backward one gives 3 held and -2 released.
    speed = held ? speed + _autoSpeedAmount : _autoSpeedAmount;
  }
  if (f) {
    f->SetMoveSpeed(speed);
    f->SetFollow(follow);
  }
  _lastFrameTap = held;
}

void PlayerMover::Footstep(float deltaTime) {
  _currentTimer += deltaTime;
  if (_currentTimer < footStepDelay) return;
  // The overshoot is dropped rather than carried over, so a long frame yields one footstep, not
  // several.
  _currentTimer = 0.0f;
  if (auto* sounds = _soundManager.Get(); sounds && footStep)
    sounds->Spawn(footStep, GetTransform().Position(), 1.0f, 1.0f);
}

// The state set here lasts until another known index arrives. Going straight from 1 to 2 replaces
// the walkway speed; the two do not add up.
void PlayerMover::TriggerReached(const NodeComplex& node) {
  switch (node.triggerIndex) {
    case 1:
      _autoSpeed = true;
      _autoSpeedAmount = elevatorSpeed;
      break;
    case 2:
      _autoSpeed = true;
      _autoSpeedAmount = -elevatorSpeed;
      break;
    case 0:
      _autoSpeed = false;
      _autoSpeedAmount = 0.0f;
      break;
    default:
      break;  // numbers the walk does not know belong to other listeners
  }
}

void PlayerMover::EndReached() {
  if (_endReached) return;
  // Set before anything else, so a repeated end event cannot start a second boarding or add the
  // end bonus twice.
  _endReached = true;
  if (auto* a = _animation.Get()) a->Idle();
  if (auto* spawner = _compartmentSpawner.Get()) spawner->Stop();
  // The routine's first step runs here: with a compartment already open the bonus multiplies the
  // score before the +30 below.
  if (IsActiveAndEnabled()) StartRoutine(BoardRoutine());
  // Order matters: score 100 with multiplier 1.5 ends at 150 + 30 = 180 if the compartment was
  // ready at once, but at 130 + 65 = 195 if the routine had to wait.
  if (_storageManager) _storageManager->SetCurrentScore(_storageManager->CurrentScore() + kEndBonus);
}

engine::Routine PlayerMover::BoardRoutine() {
  // Held as a Ref across the frames waited: the train may leave (and its compartments go) meanwhile.
  engine::Ref<End::Compartment> waitingFor;
  for (;;) {
    auto* spawner = _compartmentSpawner.Get();
    // Looked up afresh each frame, because the active compartment can change during the wait.
    waitingFor = spawner ? spawner->ActiveCompartment() : nullptr;
    if (!spawner || (waitingFor && waitingFor->IsReady())) break;
    co_await engine::NextFrame();
  }
  End::Compartment* compartment = waitingFor.Get();
  if (compartment && _storageManager) {
    const int score = _storageManager->CurrentScore();
    _storageManager->SetCurrentScore(score + MultiplierBonus(compartment->Multiplier(), score));
  }
  if (auto* a = _animation.Get()) a->Run();

  engine::Ref<PlayerMover> self(this);
  engine::Ref<End::Compartment> boarded(compartment);
  // If the compartment is gone when the tween ends, FinishBoarding gets null and still completes
  // the level.
  auto finish = [self, boarded] {
    auto* mover = self.Get();
    if (!mover) return;
    mover->FinishBoarding(boarded.Get());
  };
  if (!compartment) {
    // No train in this scene: complete next frame, after the end bonus has landed.
    co_await engine::NextFrame();
    finish();
    co_return;
  }
  const engine::Vector3 from = GetTransform().Position();
  const engine::Vector3 to = compartment->GetTransform().Position();
  const auto* f = follower.Get();
  // Update stopped writing the speed at the end, so this is normally its last value. It can be
  // negative on a backward walkway, hence the absolute value; a speed of 0 gives a tween of no
  // duration.
  const float speed = f ? std::fabs(f->MoveSpeed()) : 0.0f;
  const float duration = speed > 0.0f ? glm::length(to - from) / speed : 0.0f;
  GetWorld().Module<engine::TweenManager>().Move(GetTransform(), to, duration).OnComplete(finish);
}

void PlayerMover::FinishBoarding(End::Compartment* compartment) {
  auto* a = _animation.Get();
  if (a) a->Idle();
  if (_signalBus) _signalBus->Fire<Qorvex::LevelCompleteSignal>();
  if (a) a->GetGameObject().SetActive(false);
  // The level is already complete here; only sending the train away needs a compartment.
  if (!compartment) return;
  engine::Ref<End::CompartmentSpawner> spawner = _compartmentSpawner;
  compartment->PrepareTakeOff([spawner] {
    if (auto* s = spawner.Get()) s->MoveOutActiveCompartment();
  });
}

}  // namespace Farebolt
