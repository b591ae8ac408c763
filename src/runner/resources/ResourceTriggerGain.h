#pragma once
// Qorvex::Runner::ResourceTriggerGain: the pickup sensor. When a collider tagged "Resource" whose
// object carries a ResourceGainCollectible enters its trigger, it credits the holder through the
// holder's overridable GainResource (so a derived holder's visuals run), collects the pickup and
// then raises onResourceGained with it. Anything else entering is ignored.
//
// Its own IsActive is not consulted: an inactive holder ignores the gain by itself, while the pickup
// is still collected and the event raised. A sensor without a holder (never Init'ed, or the holder
// destroyed) has nobody to credit and leaves the pickup where it is.
#include "engine/ui/EventList.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Qorvex::Runner {

class ResourceGainCollectible;

class ResourceTriggerGain : public ResourceSensorBase {
 public:
  static constexpr const char* kResourceTag = "Resource";

  engine::ui::EventList<ResourceGainCollectible&> onResourceGained;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Qorvex::Runner
