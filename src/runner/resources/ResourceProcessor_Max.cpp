#include "runner/resources/ResourceProcessor_Max.h"

namespace Qorvex::Runner {

const ResourceEntity* ResourceProcessor_Max::ProcessResources(
    const std::vector<ResourceEntity>& entities) const {
  // Starting the bar at 0 is what leaves out lists with nothing above 0; a strict "greater" keeps
  // the earliest of equal values.
  const ResourceEntity* best = nullptr;
  float bar = 0.0f;
  for (const ResourceEntity& entity : entities) {
    if (entity.Value() > bar) {
      best = &entity;
      bar = entity.Value();
    }
  }
  return best;
}

}  // namespace Qorvex::Runner
