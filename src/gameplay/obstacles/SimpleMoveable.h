#pragma once
// Farebolt::Helper::SimpleMoveable: a moving prop; it does nothing at any point of its walk.
#include "gameplay/obstacles/MoveableObject.h"

namespace Farebolt::Helper {

class SimpleMoveable : public MoveableObject {
 public:
  void OnSpawn() override {}
  void StartMove() override {}
  void OnPause() override {}
  void OnDespawn() override {}
};

}  // namespace Farebolt::Helper
