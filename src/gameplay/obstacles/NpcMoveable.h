#pragma once
// Farebolt::Helper::NpcMoveable: a walking commuter: idle when spawned and paused, run while
// moving, nothing on despawn. Without `animation` it walks without clips.
#include "engine/core/Ref.h"
#include "gameplay/obstacles/MoveableObject.h"
#include "gameplay/obstacles/NpcAnimation.h"

namespace Farebolt::Helper {

class NpcMoveable : public MoveableObject {
 public:
  engine::Ref<NpcAnimation> animation;

  void OnSpawn() override;
  void StartMove() override;
  void OnPause() override;
  void OnDespawn() override {}
};

}  // namespace Farebolt::Helper
