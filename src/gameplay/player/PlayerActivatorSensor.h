#pragma once
// Farebolt::Player::PlayerActivatorSensor: on the character, with a trigger collider. Every time a
// collider tagged "Trigger" enters it, the first IActivator component on that collider's object is
// activated (again on every entry; one component, as GetComponent finds it). Leaving does nothing.
#include "engine/core/Behaviour.h"

namespace Farebolt::Player {

class PlayerActivatorSensor : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Farebolt::Player
