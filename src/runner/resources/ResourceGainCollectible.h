#pragma once
// Qorvex::Runner::ResourceGainCollectible: a pickup lying on the track. Collect() shows the
// optional `collectEffect` (a copy made at `effectSpawn`'s position and rotation, or at the pickup's
// own when no spawn point is set; the copy is left to end by itself) and then, with
// `destroyOnCollect`, destroys the pickup's object at the end of the frame. Derived pickups may
// override Collect.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "runner/resources/ResourceGain.h"

namespace engine {
class Template;
}

namespace Qorvex::Runner {

class ResourceGainCollectible : public ResourceGain {
 public:
  engine::Ref<engine::Transform> effectSpawn;
  bool destroyOnCollect = true;
  std::shared_ptr<const engine::Template> collectEffect;

  virtual void Collect();
};

}  // namespace Qorvex::Runner
