#pragma once
// Qorvex::Runner::ResourceGain: what a pickup gives: `gain` of `resourceData`.
#include "engine/core/Behaviour.h"
#include "runner/resources/ResourceData.h"

namespace Qorvex::Runner {

class ResourceGain : public engine::Behaviour {
 public:
  ResourceDataPtr resourceData;
  float gain = 1.0f;

  const ResourceDataPtr& ResourceData() const { return resourceData; }
  float Gain() const { return gain; }
};

}  // namespace Qorvex::Runner
