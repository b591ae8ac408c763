/*
 * Counts near misses from two trigger callbacks that share the _obstacles list: entering the zone
 * puts an obstacle's ResourceDrop in it, and leaving while the player moves takes it out and pays
 * for it. Both callbacks depend on _canSense, which a failed level turns off. The count itself is
 * held in storage, not in a member, so listeners of onCloseCallUpdate read it back through
 * CloseCall().
 */
#include "gameplay/powerup/CloseCallSensor.h"
#include "gameplay/obstacles/ObstacleTag.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/effects/FeedbackPlayer.h"
#include "engine/physics/Collider.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/stack/ScorePopup.h"

namespace Farebolt::Helper {

using Qorvex::Runner::ResourceDrop;

namespace {

// The commuter's price tag when `other` is an obstacle that counts, else null.
ResourceDrop* CountingObstacle(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (!object.CompareTag(kObstacleTag)) return nullptr;
  return object.GetComponent<ResourceDrop>();
}

}  // namespace

int CloseCallSensor::CloseCall() {
  return _storageManager ? _storageManager->LoadOrCreateKeyInt(CLOSE_CALL, 0) : 0;
}

void CloseCallSensor::SetCloseCall(int value) {
  if (_storageManager) _storageManager->SetInt(CLOSE_CALL, value);
  onCloseCallUpdate.Invoke();
}

// Raises no event because PlayerPowerup calls this when a ride begins, which can be inside its own
// onCloseCallUpdate handler; an event here would enter that handler again.
void CloseCallSensor::ResetCloseCall() {
  if (_storageManager) _storageManager->SetInt(CLOSE_CALL, 0);
}

void CloseCallSensor::OnEnable() {
  if (_signalBus)
    subscriptions_.Subscribe<Qorvex::LevelFailSignal, &CloseCallSensor::OnLevelFail>(*_signalBus, this);
}

void CloseCallSensor::OnDisable() { subscriptions_.Clear(); }

void CloseCallSensor::Start() { onCloseCallUpdate.Invoke(); }

void CloseCallSensor::OnTriggerEnter(engine::Collider& other) {
  if (!_canSense) return;
  ResourceDrop* drop = CountingObstacle(other);
  // A commuter that left while the player stood still is still in the list, so its next entry must
  // not add it twice.
  if (!drop || IsRemembered(*drop)) return;
  _obstacles.emplace_back(drop);
}

void CloseCallSensor::OnTriggerExit(engine::Collider& other) {
  if (!_canSense) return;
  PlayerMover* mover = _playerMover.Get();
  if (!mover || !mover->IsMoving()) return;
  ResourceDrop* drop = CountingObstacle(other);
  if (!drop || !IsRemembered(*drop)) return;

  Forget(*drop);
  AddScore(_storageManager, kPoints);
  // Listeners run inside this call: with 2 stored and 3 needed, 3 is stored, the bar reaches 3/3,
  // and the ride can set the count back to 0 and switch this object off before the lines below
  // run.
  SetCloseCall(CloseCall() + 1);
  // Over the character, where the player looks, not over the commuter already behind the camera.
  FirePopup(_signalBus, GetTransform().Position(), "+10", kPopupColor);
  if (auto* flash = GetGameObject().GetComponent<engine::effects::FeedbackPlayer>())
    flash->Play(other.GetTransform().Position());
}

bool CloseCallSensor::IsRemembered(const ResourceDrop& drop) const {
  return std::any_of(_obstacles.begin(), _obstacles.end(),
                     [&](const auto& ref) { return ref.Get() == &drop; });
}

// Commuters destroyed while inside the zone leave empty handles behind; they go with the next removal.
void CloseCallSensor::Forget(const ResourceDrop& drop) {
  std::erase_if(_obstacles, [&](const auto& ref) { return ref.Get() == &drop || !ref.Get(); });
}

}  // namespace Farebolt::Helper
