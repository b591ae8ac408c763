/*
 * Turns each trigger entry by a tagged obstacle with a ResourceDrop into a satisfied event, points
 * and a popup. Unlike PlayerPunchSensor it asks no holder for gloves, so a hit costs the player
 * nothing.
 */
#include "gameplay/powerup/PlayerPowerSensor.h"
#include "gameplay/obstacles/ObstacleTag.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/stack/ScorePopup.h"
#include "runner/resources/ResourceDrop.h"

namespace Farebolt::Helper {

void PlayerPowerSensor::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (!object.CompareTag(kObstacleTag)) return;
  auto* drop = object.GetComponent<Qorvex::Runner::ResourceDrop>();
  if (!drop) return;
  drop->onSatisfied.Invoke();
  AddScore(_storageManager, kPoints);
  FirePopup(_signalBus, object.GetTransform().Position(), "+5");
}

}  // namespace Farebolt::Helper
