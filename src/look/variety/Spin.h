#pragma once
// Farebolt::Look::Spin: turns its object about its parent's up axis by `degreesPerSecond` × the
// frame's game time (a fare token turning on the spot). Only the look turns: put it on the drawn
// child, never on the object that holds the collider, so pickups and the world's random numbers
// stay as they are.
#include "engine/core/Behaviour.h"

namespace Farebolt::Look {

class Spin : public engine::Behaviour {
 public:
  float degreesPerSecond = 90.0f;

 protected:
  void Update() override;
};

}  // namespace Farebolt::Look
