/*
 * Switches a sensor on with its holder; Stop leaves PlayerResource set, so IsActive alone tells
 * them apart.
 */
#include "runner/resources/ResourceSensorBase.h"

#include "runner/resources/PlayerResourceBase.h"

namespace Qorvex::Runner {

void ResourceSensorBase::Init(PlayerResourceBase& playerResource) {
  IsActive = true;
  PlayerResource.Reset(&playerResource);
}

void ResourceSensorBase::Stop() { IsActive = false; }

}  // namespace Qorvex::Runner
