#include "gameplay/obstacles/PlayerObstacleSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineWaits.h"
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
  const engine::Vector3 push = -kThrowBack * GetTransform().Forward();
  // Looked up, not injected: a bonus run's runner has no character animation, and a field the
  // container cannot fill is an error at the scene's load.
  auto* animation = GetGameObject().GetComponentInChildren<Player::PlayerAnimation>(true);
  const float knocked = animation ? animation->Knocked() : 0.0f;
  if (knocked > 0.0f)
    StartRoutine(FallAfter(knocked, push));
  else
    Fall(push);
  if (auto* drop = other.GetComponent<Qorvex::Runner::ResourceDrop>()) drop->onSatisfied.Invoke();
  _signalBus->Fire<Qorvex::LevelFailSignal>();
  // Sensing ends with the fail even on a bus where this sensor could not subscribe.
  _canSense = false;
}

void PlayerObstacleSensor::Fall(engine::Vector3 push) {
  if (auto* ragdoll = _ragdoll.Get()) {
    ragdoll->SetDead();
    ragdoll->AddForce(push);
  }
}

engine::Routine PlayerObstacleSensor::FallAfter(float seconds, engine::Vector3 push) {
  co_await engine::WaitForSeconds(seconds);
  Fall(push);
}

}  // namespace Farebolt
