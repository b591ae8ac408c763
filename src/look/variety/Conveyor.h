#pragma once
// Farebolt::Look::Conveyor: the moving treads of a walkway. Every frame its children (the arrows
// painted on the treads) slide along local z by `speed` × the frame's game time and wrap around
// within [0, length), so they keep flowing the walkway's way (a negative speed runs back). Only the
// look moves: what carries the player is the walkway's path.
#include "engine/core/Behaviour.h"

namespace Farebolt::Look {

class Conveyor : public engine::Behaviour {
 public:
  float speed = 1.0f;
  float length = 12.0f;

  // Where a child at local z stands after moving by `by`: wrapped into [0, length).
  static float Wrap(float z, float by, float length);

 protected:
  void Update() override;
};

}  // namespace Farebolt::Look
