#include "gameplay/obstacles/SpawnMover.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reactive/Timers.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/helper/SpawnCopy.h"
#include "gameplay/obstacles/Walking.h"

namespace Farebolt::Helper {

void SpawnMover::Start() {
  interval_ = GetWorld().GetRandom().Range(spawnDelayRange.x, spawnDelayRange.y);
  Spawn();
  // An interval of zero would spawn every frame forever; one frame is the shortest sensible one.
  InvokeRepeating(&SpawnMover::Spawn, interval_, std::max(interval_, 1.0f / 60.0f));
}

int SpawnMover::AliveCount() const {
  return static_cast<int>(
      std::count_if(_spawnedMoveables.begin(), _spawnedMoveables.end(),
                    [](const engine::Ref<MoveableObject>& m) { return m.Get() != nullptr; }));
}

engine::Vector3 SpawnMover::Scatter() {
  const engine::Vector2 c = GetWorld().GetRandom().InsideUnitCircle();
  return {c.x * spawnDespawnSpread, 0.0f, c.y * spawnDespawnSpread};
}

void SpawnMover::Spawn() {
  auto* spawn = spawnPoint.Get();
  if (!spawn) return;
  // The copy keeps the template's own pose and has no parent; it is then placed at the spawn.
  auto* moveable =
      SpawnCopyAs<MoveableObject>(moveableTemplate, {}, _container, "SpawnMover", "MoveableObject");
  if (!moveable) return;
  // Entries of walkers that are gone (knocked over and destroyed) are dropped as new ones come.
  std::erase_if(_spawnedMoveables, [](const engine::Ref<MoveableObject>& m) { return m.Get() == nullptr; });
  _spawnedMoveables.emplace_back(moveable);
  moveable->GetTransform().SetPosition(spawn->Position() + Scatter());
  moveable->OnSpawn();
  MoveToPausePoint(*moveable);
}

void SpawnMover::MoveToPausePoint(MoveableObject& moveable) {
  auto* pause = pausePoint.Get();
  if (!pause) return;
  engine::Transform& walker = moveable.GetTransform();
  const engine::Vector3 to = pause->Position();
  Face(walker, to);
  const float speed = GetWorld().GetRandom().Range(moveSpeedRange.x, moveSpeedRange.y);
  moveable.StartMove();
  engine::Ref<SpawnMover> self(this);
  engine::Ref<MoveableObject> walkerRef(&moveable);
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(walker, to, WalkTime(walker.Position(), to, speed))
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, walkerRef, speed] {
        auto* spawner = self.Get();
        auto* m = walkerRef.Get();
        if (!spawner || !m) return;
        m->OnPause();
        spawner->GetWorld()
            .Module<engine::reactive::Timers>()
            .After(spawner->pauseDuration,
                   [self, walkerRef, speed] {
                     auto* s = self.Get();
                     auto* w = walkerRef.Get();
                     if (s && w) s->MoveToDespawnPoint(*w, speed);
                   })
            .AddTo(*m);
      });
}

void SpawnMover::MoveToDespawnPoint(MoveableObject& moveable, float moveSpeed) {
  auto* despawn = despawnPoint.Get();
  if (!despawn) return;
  moveable.StartMove();
  engine::Transform& walker = moveable.GetTransform();
  const engine::Vector3 to = despawn->Position() + Scatter();
  Face(walker, to);
  engine::Ref<SpawnMover> self(this);
  engine::Ref<MoveableObject> walkerRef(&moveable);
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(walker, to, WalkTime(walker.Position(), to, moveSpeed))
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, walkerRef] {
        auto* m = walkerRef.Get();
        if (!m) return;
        m->OnDespawn();
        if (auto* spawner = self.Get())
          std::erase_if(spawner->_spawnedMoveables, [m](const engine::Ref<MoveableObject>& e) {
            return e.Get() == m || e.Get() == nullptr;
          });
        m->GetWorld().Destroy(m->GetGameObject());
      });
}

}  // namespace Farebolt::Helper
