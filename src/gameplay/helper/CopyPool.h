#pragma once
// Farebolt::Helper::CopyPool: copies of one template kept for reuse, so that what a level spawns
// again and again (commuters crossing, the pieces of a broken commuter) is copied once, at load,
// and then only woken and parked: steady play makes no copies and frees none.
//   Reserve(n)   makes copies until n are parked (deactivated), at load or in the first frame
//   Take(pose)   wakes a parked copy at that world pose (a new copy when none is left; it is then
//                one more for the pool)
//   Give(copy)   parks a copy: deactivated, kept for the next Take
// CopyPools (a world module) holds the pools shared by every user of one template, and parks copies
// after a delay.
// A copy wakes with the state its components had when it was parked: what the owner resets on a
// spawn is its own business (position, animation, a walk). Each copy carries a PooledCopy that
// leads Retire (below) back to its pool. Copies are scene objects: a scene unload destroys them,
// and the pool drops the ones that are gone.
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/InstantiateOptions.h"

namespace engine::di {
class Container;
}

namespace Farebolt::Helper {

class CopyPool {
 public:
  // `owner` is the object whose life bounds the pool's (null: the world's, for a shared pool);
  // `container` injects new copies as SpawnCopy does; `who` names the pool in log lines.
  CopyPool(std::shared_ptr<const engine::Template> original, engine::di::Container* container,
           const engine::Object* owner, const char* who);
  CopyPool(const CopyPool&) = delete;
  CopyPool& operator=(const CopyPool&) = delete;

  const std::shared_ptr<const engine::Template>& Original() const { return original_; }
  void Reserve(int count);
  // `count` more parked copies than now.
  void Grow(int count);
  engine::GameObject* Take(const engine::Vector3& position,
                           const std::optional<engine::Quaternion>& rotation);
  void Give(engine::GameObject& copy);
  int ParkedCount() const;
  // Copies this pool made over its life (parked, out, or gone).
  int MadeCount() const { return made_; }

 private:
  engine::GameObject* Make(const engine::InstantiateOptions& options);

  std::shared_ptr<const engine::Template> original_;
  engine::di::Container* container_;
  engine::Handle owner_;
  const char* who_;
  std::vector<engine::Ref<engine::GameObject>> parked_;
  int made_ = 0;
};

// On the root of every pooled copy: which pool takes it back.
class PooledCopy : public engine::Component {
 public:
  CopyPool* pool = nullptr;
  engine::Handle poolOwner;  // null for a shared pool (alive as long as the world)
  bool PoolAlive() const { return pool && (!poolOwner || engine::Object::Alive(poolOwner)); }
};

// Ends a copy's turn: a pooled copy goes back to its pool (its tweens on the root stopped), anything
// else is destroyed at the end of the frame.
void Retire(engine::GameObject& copy);

}  // namespace Farebolt::Helper
