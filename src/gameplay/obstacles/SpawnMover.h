#pragma once
// Farebolt::Helper::SpawnMover: commuters who cross the path. One interval is drawn in
// spawnDelayRange at the start; Spawn runs at once and then every interval. A walker is a copy of
// moveableTemplate placed at spawnPoint plus a scatter of radius spawnDespawnSpread (x/z), walks at a
// speed drawn in moveSpeedRange to pausePoint (linear, facing it), waits pauseDuration (a timer that
// ends with the walker), then walks to despawnPoint plus a fresh scatter and leaves there.
// Randomness is the world's Random, so a seeded run repeats.
// Walkers are pooled: the spawner copies as many as can be out at once when it starts (the walk's
// longest time over the interval), and a walker that leaves (or breaks, see ResourceDropFracture)
// is parked for the next spawn rather than destroyed, so that crossing commuters copy and free
// nothing in steady play. The pause is counted by the spawner itself, for the same reason.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "gameplay/helper/CopyPool.h"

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
  // Walkers out (entries whose walker has gone or was parked are not counted).
  int AliveCount() const;
  // Walkers copied so far: the pool's size, whatever is out or parked.
  int CopiedCount() const { return pool_ ? pool_->MadeCount() : 0; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // A walker waiting at the pause point until `resumeAt` (game time), then off at `speed`.
  struct Pause {
    engine::Handle walker;
    float speed = 0.0f;
    double resumeAt = 0.0;
  };
  engine::Vector3 Scatter();
  int WalkersAtOnce() const;
  static MoveableObject* Out(engine::Handle walker);
  void ArrivedAtPause(engine::Handle walker);
  void ArrivedAtExit(engine::Handle walker);
  float interval_ = 0.0f;
  engine::di::Container* _container = nullptr;
  std::unique_ptr<CopyPool> pool_;
  std::vector<Pause> pauses_;
};

}  // namespace Farebolt::Helper
