#pragma once
// Qorvex::Runner::ResourceProcessorBase: a data asset that picks one entity out of a list of
// resource amounts. The result points into the list it was given (so it is valid as long as that
// list is), or is null when the processor picks none.
#include <vector>

#include "runner/resources/ResourceEntity.h"

namespace Qorvex::Runner {

struct ResourceProcessorBase {
  virtual ~ResourceProcessorBase() = default;
  virtual const ResourceEntity* ProcessResources(const std::vector<ResourceEntity>& entities) const = 0;
};

}  // namespace Qorvex::Runner
