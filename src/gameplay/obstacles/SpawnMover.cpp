#include "gameplay/obstacles/SpawnMover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/helper/SpawnCopy.h"
#include "gameplay/obstacles/Walking.h"

namespace Farebolt::Helper {

void SpawnMover::Start() {
  interval_ = GetWorld().GetRandom().Range(spawnDelayRange.x, spawnDelayRange.y);
  pool_ = std::make_unique<CopyPool>(moveableTemplate, _container, this, "SpawnMover");
  if (moveableTemplate && moveableTemplate->Original() && spawnPoint.Get()) {
    const int count = WalkersAtOnce();
    pool_->Reserve(count);
    _spawnedMoveables.reserve(static_cast<std::size_t>(count) * 2);
    pauses_.reserve(static_cast<std::size_t>(count) * 2);
  }
  Spawn();
  // An interval of zero would spawn every frame forever; one frame is the shortest sensible one.
  InvokeRepeating(&SpawnMover::Spawn, interval_, std::max(interval_, 1.0f / 60.0f));
}

// The longest walk (slowest speed, widest scatter, both legs and the pause) over the interval, and
// one more for the walker that leaves in the frame the next one comes.
int SpawnMover::WalkersAtOnce() const {
  const auto* spawn = spawnPoint.Get();
  const auto* pause = pausePoint.Get();
  const auto* exit = despawnPoint.Get();
  if (!spawn) return 1;
  const float slowest = std::max(0.1f, std::min(moveSpeedRange.x, moveSpeedRange.y));
  float length = 0.0f;
  if (pause) {
    length += glm::length(pause->Position() - spawn->Position()) + spawnDespawnSpread;
    if (exit) length += glm::length(exit->Position() - pause->Position()) + 2.0f * spawnDespawnSpread;
  }
  const float life = length / slowest + pauseDuration;
  const float interval = std::max(interval_, 1.0f / 60.0f);
  return std::clamp(static_cast<int>(std::ceil(life / interval)) + 1, 1, 64);
}

int SpawnMover::AliveCount() const {
  return static_cast<int>(std::count_if(_spawnedMoveables.begin(), _spawnedMoveables.end(),
                                        [](const engine::Ref<MoveableObject>& m) {
                                          const MoveableObject* w = m.Get();
                                          return w && w->GetGameObject().ActiveInHierarchy();
                                        }));
}

engine::Vector3 SpawnMover::Scatter() {
  const engine::Vector2 c = GetWorld().GetRandom().InsideUnitCircle();
  // The circle's second axis becomes z, so the height is untouched: a point (0.5, -0.5) with a
  // spread of 2 gives an offset of (1, 0, -1).
  return {c.x * spawnDespawnSpread, 0.0f, c.y * spawnDespawnSpread};
}

// The walker behind `handle` while it is out (not gone, not parked).
MoveableObject* SpawnMover::Out(engine::Handle walker) {
  auto* m = static_cast<MoveableObject*>(engine::Object::Resolve(walker));
  return m && m->GetGameObject().ActiveInHierarchy() ? m : nullptr;
}

void SpawnMover::Spawn() {
  auto* spawn = spawnPoint.Get();
  if (!spawn || !pool_) return;
  // Entries of walkers that are gone or parked (they left, or broke) are dropped as new ones come.
  std::erase_if(_spawnedMoveables, [](const engine::Ref<MoveableObject>& m) {
    const MoveableObject* w = m.Get();
    return !w || !w->GetGameObject().ActiveInHierarchy();
  });
  const engine::Vector3 at = spawn->Position() + Scatter();
  // A copy keeps the template's own rotation; it is then turned to face where it walks.
  engine::GameObject* copy = pool_->Take(at, std::nullopt);
  if (!copy) return;
  auto* moveable = static_cast<MoveableObject*>(
      RequireComponent(*copy, copy->GetComponent<MoveableObject>(), "SpawnMover", "MoveableObject"));
  if (!moveable) return;
  _spawnedMoveables.emplace_back(moveable);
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
  // Two plain words of capture: the callback fits in the tween's own storage.
  const engine::Handle handle = moveable.GetHandle();
  const engine::Handle self = GetHandle();
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(walker, to, WalkTime(walker.Position(), to, speed))
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, handle] {
        if (auto* spawner = static_cast<SpawnMover*>(engine::Object::Resolve(self)))
          spawner->ArrivedAtPause(handle);
      });
  // The speed of the second leg is the first's: kept with the pause the walker is heading for.
  std::erase_if(pauses_, [handle](const Pause& p) { return p.walker == handle; });
  pauses_.push_back({handle, speed, -1.0});
}

void SpawnMover::ArrivedAtPause(engine::Handle walker) {
  MoveableObject* m = Out(walker);
  auto it =
      std::find_if(pauses_.begin(), pauses_.end(), [walker](const Pause& p) { return p.walker == walker; });
  if (!m || it == pauses_.end()) return;
  m->OnPause();
  it->resumeAt = GetWorld().GetTime().GameTimePrecise() + pauseDuration;
}

void SpawnMover::Update() {
  if (pauses_.empty()) return;
  const double now = GetWorld().GetTime().GameTimePrecise();
  // Walkers that are gone or parked are dropped; those whose pause is over walk on. Walking on
  // makes tweens only, never a pause, so the list holds still while it is walked.
  for (std::size_t i = 0; i < pauses_.size();) {
    const Pause p = pauses_[i];
    MoveableObject* m = Out(p.walker);
    if (m && (p.resumeAt < 0.0 || p.resumeAt > now)) {
      ++i;
      continue;
    }
    pauses_[i] = pauses_.back();
    pauses_.pop_back();
    if (m) MoveToDespawnPoint(*m, p.speed);
  }
}

void SpawnMover::MoveToDespawnPoint(MoveableObject& moveable, float moveSpeed) {
  auto* despawn = despawnPoint.Get();
  if (!despawn) return;
  moveable.StartMove();
  engine::Transform& walker = moveable.GetTransform();
  const engine::Vector3 to = despawn->Position() + Scatter();
  Face(walker, to);
  const engine::Handle handle = moveable.GetHandle();
  const engine::Handle self = GetHandle();
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(walker, to, WalkTime(walker.Position(), to, moveSpeed))
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, handle] {
        if (auto* spawner = static_cast<SpawnMover*>(engine::Object::Resolve(self)))
          spawner->ArrivedAtExit(handle);
        else if (auto* m = Out(handle))
          Retire(m->GetGameObject());
      });
}

void SpawnMover::ArrivedAtExit(engine::Handle walker) {
  MoveableObject* m = Out(walker);
  if (!m) return;
  m->OnDespawn();
  std::erase_if(_spawnedMoveables,
                [m](const engine::Ref<MoveableObject>& e) { return e.Get() == m || e.Get() == nullptr; });
  Retire(m->GetGameObject());
}

}  // namespace Farebolt::Helper
