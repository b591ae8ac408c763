#include "gameplay/player/PlayerActivatorSensor.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/helper/IActivator.h"

namespace Farebolt::Player {

void PlayerActivatorSensor::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (!object.CompareTag("Trigger")) return;
  // One activator a zone: the object's first IActivator component (an interface beside the component
  // base, so the components are looked through). Others on the same object are not this sensor's.
  for (const auto& component : object.Components()) {
    if (auto* activator = dynamic_cast<Helper::IActivator*>(component.get())) {
      activator->Activate();
      return;
    }
  }
}

}  // namespace Farebolt::Player
