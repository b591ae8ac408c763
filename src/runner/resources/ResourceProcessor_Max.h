#pragma once
// Qorvex::Runner::ResourceProcessor_Max: picks the entity with the largest value, the earliest one
// on ties, and none when no value is above 0 (NaN never wins).
#include "runner/resources/ResourceProcessorBase.h"

namespace Qorvex::Runner {

struct ResourceProcessor_Max : ResourceProcessorBase {
  const ResourceEntity* ProcessResources(const std::vector<ResourceEntity>& entities) const override;
};

}  // namespace Qorvex::Runner
