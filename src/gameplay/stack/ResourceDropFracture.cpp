#include "gameplay/stack/ResourceDropFracture.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/helper/CopyPools.h"

namespace Farebolt::Helper {

// Each obstacle that can break brings one set of pieces to the world's pool of its template, so a
// break takes a set that is there already.
void ResourceDropFracture::Awake() {
  ResourceDropBase::Awake();
  if (fracturedObject && fracturedObject->Original())
    GetWorld().Module<CopyPools>().Shared(fracturedObject, nullptr, "ResourceDropFracture").Grow(1);
}

void ResourceDropFracture::OnResourceDrop() {
  engine::World& world = GetWorld();
  engine::Transform& self = GetTransform();
  world.Module<engine::TweenManager>().Kill(self);
  if (fracturedObject && fracturedObject->Original()) {
    auto& pools = world.Module<CopyPools>();
    CopyPool& pieces = pools.Shared(fracturedObject, nullptr, "ResourceDropFracture");
    if (engine::GameObject* copy = pieces.Take(self.Position(), self.Rotation()))
      pools.RetireAfter(*copy, kPiecesLifetime);
  }
  // A pooled commuter goes back to its spawner; any other obstacle is destroyed at the end of the frame.
  Retire(GetGameObject());
}

}  // namespace Farebolt::Helper
