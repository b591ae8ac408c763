#pragma once
// Farebolt::Helper::SpawnMover: commuters who cross the path. One interval is drawn in
// spawnDelayRange at the start; Spawn runs at once and then every interval. A walker is a copy of
// moveableTemplate placed at spawnPoint plus a scatter of radius spawnDespawnSpread (x/z), walks at a
// speed drawn in moveSpeedRange to pausePoint (linear, facing it), waits pauseDuration (a timer that
// dies with the walker), then walks to despawnPoint plus a fresh scatter and is destroyed there.
// Randomness is the world's Random, so a seeded run repeats.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "gameplay/obstacles/MoveableObject.h"

namespace engine::di {
class Container;
}

namespace Farebolt::Helper {

class SpawnMover : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::Template> moveableTemplate;  // its root carries a MoveableObject
  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<engine::Transform> despawnPoint;
  engine::Ref<engine::Transform> pausePoint;
  engine::Vector2 spawnDelayRange{1.0f, 3.0f};
  engine::Vector2 moveSpeedRange{2.0f, 4.0f};
  float spawnDespawnSpread = 2.0f;
  float pauseDuration = 2.0f;
  std::vector<engine::Ref<MoveableObject>> _spawnedMoveables;

  // The scene's container, which injects every copy before it wakes.
  void Construct(engine::di::Container& container) { _container = &container; }
  void Spawn();
  void MoveToPausePoint(MoveableObject& moveable);
  void MoveToDespawnPoint(MoveableObject& moveable, float moveSpeed);

  float SpawnInterval() const { return interval_; }
  // Walkers alive (entries whose walker has gone are not counted).
  int AliveCount() const;

 protected:
  void Start() override;

 private:
  engine::Vector3 Scatter();
  float interval_ = 0.0f;
  engine::di::Container* _container = nullptr;
};

}  // namespace Farebolt::Helper
