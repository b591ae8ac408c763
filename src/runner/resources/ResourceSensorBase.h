#pragma once
// Qorvex::Runner::ResourceSensorBase: a sensor below the character that acts for its holder. The
// holder hands itself over in Init (before the holder's first frame) and may Stop it later; a
// sensor that was never handed a holder, or whose holder is gone, has an empty PlayerResource.
// Derived sensors (pickups here, the game's punch, obstacle and close-call sensors) override Init
// and Stop and call these.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Qorvex::Runner {

class PlayerResourceBase;

class ResourceSensorBase : public engine::Behaviour {
 public:
  engine::Ref<PlayerResourceBase> PlayerResource;
  bool IsActive = false;

  virtual void Init(PlayerResourceBase& playerResource);
  virtual void Stop();
};

}  // namespace Qorvex::Runner
