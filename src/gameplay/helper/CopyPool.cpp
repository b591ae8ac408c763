/*
 * Keeps switched-off copies of one template for reuse, making a new one only when none is parked.
 * Make marks each copy with its pool, so Retire can send it home given nothing but the object.
 * Parked copies are held by Ref and may be destroyed meanwhile, so counting, reserving and taking
 * all pass over dead entries.
 */
#include "gameplay/helper/CopyPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/helper/SpawnCopy.h"

namespace Farebolt::Helper {

CopyPool::CopyPool(std::shared_ptr<const engine::Template> original, engine::di::Container* container,
                   const engine::Object* owner, const char* who)
    : original_(std::move(original)),
      container_(container),
      owner_(owner ? owner->GetHandle() : engine::Handle{}),
      who_(who) {}

engine::GameObject* CopyPool::Make(const engine::InstantiateOptions& options) {
  engine::GameObject* copy = SpawnCopy(original_, options, container_, who_);
  if (!copy) return nullptr;
  auto& marker = copy->AddComponent<PooledCopy>();
  marker.pool = this;
  marker.poolOwner = owner_;
  // Counts copies made and never goes down, so it bounds how many can be parked at once; the
  // list's capacity is sized from it.
  ++made_;
  return copy;
}

// Adds to what is parked now, whereas Reserve tops up to a total: with 2 parked, Grow(3) calls
// Reserve(5) and 3 copies are made.
void CopyPool::Grow(int count) { Reserve(ParkedCount() + count); }

int CopyPool::ParkedCount() const {
  return static_cast<int>(
      std::count_if(parked_.begin(), parked_.end(),
                    [](const engine::Ref<engine::GameObject>& r) { return r.Get() != nullptr; }));
}

void CopyPool::Reserve(int count) {
  std::erase_if(parked_, [](const engine::Ref<engine::GameObject>& r) { return r.Get() == nullptr; });
  const int missing = count - static_cast<int>(parked_.size());
  if (missing <= 0) return;
  // Room for every copy this pool may ever hold parked, so that Give never grows the list.
  parked_.reserve(static_cast<std::size_t>(made_ + missing));
  while (static_cast<int>(parked_.size()) < count) {
    engine::GameObject* copy = Make({});
    // A copy that cannot be made ends the loop, which would otherwise never reach count.
    if (!copy) return;
    Give(*copy);
  }
}

engine::GameObject* CopyPool::Take(const engine::Vector3& position,
                                   const std::optional<engine::Quaternion>& rotation) {
  while (!parked_.empty()) {
    engine::GameObject* copy = parked_.back().Get();
    parked_.pop_back();
    // A copy already due for destruction is dropped from the list and the next one is tried.
    if (!copy || copy->IsDestroyRequested()) continue;
    engine::Transform& t = copy->GetTransform();
    t.SetPosition(position);
    if (rotation) t.SetRotation(*rotation);
    // Switched on after being placed, so it does not appear where it was parked. Without a
    // rotation argument it keeps the one it had.
    copy->SetActive(true);
    return copy;
  }
  engine::GameObject* copy = Make({.position = position, .rotation = rotation});
  // Makes the room now, while a copy is being made anyway, so that giving it back later does not
  // allocate.
  if (copy && parked_.capacity() < static_cast<std::size_t>(made_))
    parked_.reserve(static_cast<std::size_t>(made_));
  return copy;
}

void CopyPool::Give(engine::GameObject& copy) {
  copy.SetActive(false);
  // Dead entries are cleared only when the list is full, to free a slot before it would have to
  // grow.
  if (parked_.size() == parked_.capacity())
    std::erase_if(parked_, [](const engine::Ref<engine::GameObject>& r) { return r.Get() == nullptr; });
  parked_.emplace_back(&copy);
}

void Retire(engine::GameObject& copy) {
  engine::World& world = copy.GetWorld();
  auto* marker = copy.GetComponent<PooledCopy>();
  // A copy without a marker, or one that outlived its pool, has nowhere to return to and is
  // destroyed.
  if (!marker || !marker->PoolAlive()) {
    world.Destroy(copy);
    return;
  }
  // Tweens must stop before parking, or one still running would go on changing the copy after its
  // next Take.
  world.Module<engine::TweenManager>().Kill(copy);
  marker->pool->Give(copy);
}

}  // namespace Farebolt::Helper
