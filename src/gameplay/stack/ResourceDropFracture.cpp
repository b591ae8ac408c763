/*
 * Swaps the obstacle for a broken copy at the same pose once its drop is satisfied.
 */
#include "gameplay/stack/ResourceDropFracture.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenManager.h"

namespace Farebolt::Helper {

void ResourceDropFracture::OnResourceDrop() {
  engine::World& world = GetWorld();
  engine::Transform& self = GetTransform();
  world.Module<engine::TweenManager>().Kill(self);
  if (fracturedObject) {
    engine::GameObject& pieces =
        engine::Instantiate(*fracturedObject, {.position = self.Position(), .rotation = self.Rotation()});
    // The delayed destroy is handed to the world, so it does not depend on this component, whose
    // own object goes next.
    world.Destroy(pieces, kPiecesLifetime);
  }
  world.Destroy(GetGameObject());
}

}  // namespace Farebolt::Helper
