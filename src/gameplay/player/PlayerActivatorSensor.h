#pragma once
// Farebolt::Player::PlayerActivatorSensor: on the character, with a trigger collider. Every time a
// collider tagged "Trigger" enters it, the IActivator components on that collider's object are
// activated (again on every entry). Leaving does nothing.
#include "engine/core/Behaviour.h"

namespace Farebolt::Player {

class PlayerActivatorSensor : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Farebolt::Player
