#pragma once
// Farebolt::Helper::MoveableObject: what a SpawnMover walks across the level. The spawner calls, in
// this order over a walker's life: OnSpawn, StartMove (towards the pause point), OnPause, StartMove
// (towards the exit), OnDespawn (just before it is destroyed).
#include "engine/core/Behaviour.h"

namespace Farebolt::Helper {

class MoveableObject : public engine::Behaviour {
 public:
  // Slot order: OnSpawn, StartMove, OnPause, OnDespawn.
  virtual void OnSpawn() = 0;
  virtual void StartMove() = 0;
  virtual void OnPause() = 0;
  virtual void OnDespawn() = 0;
};

}  // namespace Farebolt::Helper
