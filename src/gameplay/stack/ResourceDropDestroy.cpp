/*
 * Answers a satisfied drop by destroying the whole obstacle object.
 */
#include "gameplay/stack/ResourceDropDestroy.h"

#include "engine/core/World.h"

namespace Farebolt::Helper {

void ResourceDropDestroy::OnResourceDrop() { GetWorld().Destroy(GetGameObject()); }

}  // namespace Farebolt::Helper
