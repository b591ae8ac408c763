#include "gameplay/player/PlayerActivatorSensor.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/helper/IActivator.h"

namespace Farebolt::Player {

void PlayerActivatorSensor::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (!object.CompareTag("Trigger")) return;
  // IActivator is an interface beside the component base, so look through the object's components.
  for (const auto& component : object.Components())
    if (auto* activator = dynamic_cast<Helper::IActivator*>(component.get())) activator->Activate();
}

}  // namespace Farebolt::Player
