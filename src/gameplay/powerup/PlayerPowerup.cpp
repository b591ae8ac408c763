/*
 * Drives the power bar and the timed ride from the close-call sensor's event. Each update reads
 * the stored count, publishes the progress and, when the bar is full, starts a routine that
 * brackets a frame-by-frame wait with BeginRide and EndRide. Those two mirror each other: what one
 * switches off the other switches back on, except the power sensor, which is left to a delayed
 * call.
 */
#include "gameplay/powerup/PlayerPowerup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/signals/FareboltSignals.h"
#include "gameplay/player/PlayerAnimation.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/player/PlayerRoot.h"
#include "gameplay/powerup/CloseCallSensor.h"
#include "gameplay/powerup/PlayerPowerSensor.h"
#include "gameplay/powerup/PlayerPunchSensor.h"

namespace Farebolt::Player {

using Helper::FareboltSignals;

namespace {

template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->GetGameObject().SetActive(active);
}

void PlayEffect(const engine::Ref<engine::render::ParticleSystem>& effect) {
  if (auto* fx = effect.Get()) fx->Play();
}

}  // namespace

void PlayerPowerup::OnEnable() {
  Helper::CloseCallSensor* sensor = closeCallSensor.Get();
  if (!sensor) return;
  listening_.Listen(*sensor, sensor->onCloseCallUpdate, [this] { OnCloseCallUpdate(); });
}

void PlayerPowerup::OnDisable() { listening_.Reset(); }

void PlayerPowerup::OnCloseCallUpdate() {
  Helper::CloseCallSensor* sensor = closeCallSensor.Get();
  if (!sensor) return;
  if (!ValidCloseCallToPower(closeCallToPower)) {
    engine::Log::Error("PlayerPowerup '{}': closeCallToPower must be from 1 to {}, not {}; {} is used",
                       GetGameObject().Name(), kMaxCloseCallToPower, closeCallToPower,
                       kDefaultCloseCallToPower);
    // The default is written back to the field, so the error is logged once and not on every
    // update.
    closeCallToPower = kDefaultCloseCallToPower;
  }
  // With 3 needed, a count of 1 gives 0.33 and 3 gives 1.0; integer division would keep the bar at
  // 0 until it was full.
  _powerProgress = static_cast<float>(sensor->CloseCall()) / static_cast<float>(closeCallToPower);
  // Progress goes out before the ride starts, so listeners see the full bar before
  // PowerupStartSignal.
  if (_signalBus) _signalBus->Fire(FareboltSignals::PowerupProgressSignal{.Progress = _powerProgress});
  if (_powerProgress >= 1.0f) StartPowerup();
}

void PlayerPowerup::StartPowerup() { StartRoutine(PowerupRoutine()); }

void PlayerPowerup::TurnOffPower() { SetObjectActive(powerSensor, false); }

// The time is added before the wait: with a duration of 1 and frames of 0.25, four frames reach
// 1.0 and EndRide runs in the fifth. A duration of 0 or less runs BeginRide and EndRide back to
// back.
engine::Routine PlayerPowerup::PowerupRoutine() {
  BeginRide();
  while (_currentPowerupTime < powerupDuration) {
    _currentPowerupTime += GetWorld().GetTime().DeltaTime();
    co_await engine::NextFrame();
  }
  EndRide();
}

void PlayerPowerup::BeginRide() {
  PlayEffect(spawnEffect);
  if (_signalBus) _signalBus->Fire(FareboltSignals::PowerupStartSignal{.Duration = powerupDuration});
  if (Helper::CloseCallSensor* sensor = closeCallSensor.Get()) sensor->ResetCloseCall();
  _currentPowerupTime = 0.0f;
  // The silent reset above triggers no update, so the progress has to be cleared by hand.
  _powerProgress = 0.0f;
  // With the punch sensor off, no gloves are spent on commuters that the power sensor knocks away
  // for free.
  SetObjectActive(punchSensor, false);
  SetObjectActive(closeCallSensor, false);
  SetObjectActive(powerSensor, true);
  SetPowered(true);
}

void PlayerPowerup::EndRide() {
  _currentPowerupTime = 0.0f;
  SetObjectActive(punchSensor, true);
  SetObjectActive(closeCallSensor, true);
  SetPowered(false);
  PlayEffect(despawnEffect);
  if (_signalBus) _signalBus->Fire<FareboltSignals::PowerupEndSignal>();
  // Until this call fires, the power sensor works alongside the two sensors just switched back on.
  Invoke(&PlayerPowerup::TurnOffPower, kPowerAfterEnd);
}

void PlayerPowerup::SetPowered(bool on) {
  if (PlayerAnimation* anim = _anim.Get()) on ? anim->PowerOn() : anim->PowerOff();
  if (PlayerRoot* root = _root.Get()) root->SetPowerup(on);
  if (PlayerMover* mover = _mover.Get()) mover->SetPowerup(on);
}

}  // namespace Farebolt::Player
