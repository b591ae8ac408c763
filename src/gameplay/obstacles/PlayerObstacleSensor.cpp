#include "gameplay/obstacles/PlayerObstacleSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/signals/LevelSignals.h"
#include "runner/resources/ResourceDrop.h"

namespace Farebolt {

void PlayerObstacleSensor::OnEnable() {
  if (_signalBus)
    subscriptions_.Subscribe<Qorvex::LevelFailSignal, &PlayerObstacleSensor::StopSensing>(*_signalBus, this);
}

void PlayerObstacleSensor::OnDisable() { subscriptions_.Clear(); }

void PlayerObstacleSensor::OnCollisionStay(const engine::Collision& collision) {
  if (!_canSense || !_signalBus || !collision.gameObject) return;
  // The collider's own object, or the object of the body it belongs to.
  engine::GameObject* tagged = collision.gameObject;
  if (!tagged->CompareTag("Obstacle") && collision.rigidbody) tagged = &collision.rigidbody->GetGameObject();
  if (!tagged->CompareTag("Obstacle")) return;
  engine::GameObject& other = *tagged;
  if (auto* ragdoll = _ragdoll.Get()) {
    ragdoll->SetDead();
    ragdoll->AddForce(-kThrowBack * GetTransform().Forward());
  }
  if (auto* drop = other.GetComponent<Qorvex::Runner::ResourceDrop>()) drop->onSatisfied.Invoke();
  _signalBus->Fire<Qorvex::LevelFailSignal>();
  // Sensing ends with the fail even on a bus where this sensor could not subscribe.
  _canSense = false;
}

}  // namespace Farebolt
