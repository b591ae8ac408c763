/*
 * Spends the player's gloves on an obstacle that enters the trigger, provided the holder has
 * enough of them. The throw is handed to the holder together with a callback, and the reaction,
 * points and popup wait for that callback.
 */
#include "gameplay/powerup/PlayerPunchSensor.h"
#include "gameplay/obstacles/ObstacleTag.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "gameplay/stack/PlayerResource.h"
#include "gameplay/stack/ScorePopup.h"
#include "runner/resources/ResourceDrop.h"

namespace Farebolt::Player {

using Qorvex::Runner::ResourceDrop;

void PlayerPunchSensor::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (!object.CompareTag(Helper::kObstacleTag)) return;
  auto* drop = object.GetComponent<ResourceDrop>();
  if (!drop) return;
  // The field PlayerResource (the base's holder) hides the class name here.
  auto* holder = dynamic_cast<Farebolt::Player::PlayerResource*>(this->PlayerResource.Get());
  // The cast gives null for a missing holder as well as for one of another type, and both end
  // here.
  if (!holder || !holder->HasResource(drop->ResourceData(), drop->MaxDrop())) return;

  // Where the commuter was last seen, for gloves that land after it is gone.
  auto lastSeen = std::make_shared<engine::Vector3>(object.GetTransform().Position());
  // The callback captures no sensor pointer, only the services and a weak-style handle checked on
  // landing. The position is shared, so what one landing stores the next can use: with a MaxDrop
  // of 3, three landings score 15 even if the first destroys the commuter.
  holder->DropResource(
      drop->ResourceData(), drop->MaxDrop(), *lastSeen,
      [target = engine::Ref<ResourceDrop>(drop), lastSeen, storage = _storageManager, bus = _signalBus] {
        if (ResourceDrop* commuter = target.Get()) {
          *lastSeen = commuter->GetTransform().Position();
          commuter->onSatisfied.Invoke();
        }
        Helper::AddScore(storage, kPoints);
        Helper::FirePopup(bus, *lastSeen, "+5");
      });
}

}  // namespace Farebolt::Player
