/*
 * Makes the effect as an object of its own, so that it can outlast the pickup.
 */
#include "runner/resources/ResourceGainCollectible.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"

namespace Qorvex::Runner {

void ResourceGainCollectible::Collect() {
  if (collectEffect) {
    const engine::Transform& at = effectSpawn ? *effectSpawn : GetTransform();
    engine::Instantiate(*collectEffect, {.position = at.Position(), .rotation = at.Rotation()});
  }
  // Destruction waits for the frame's end, so callers can still use this component afterwards.
  if (destroyOnCollect) GetWorld().Destroy(GetGameObject());
}

}  // namespace Qorvex::Runner
