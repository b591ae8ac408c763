#pragma once
// Qorvex::Runner::ResourceDrop: the price tag of an obstacle or commuter: `drop` of `resourceData`
// is spent per hit, and the character must hold `maxDrop` for the obstacle to be dealt with. The
// game's sensors raise onSatisfied once it has been (hit, punched, knocked away); its reaction
// listens.
//
// OnValidate keeps `maxDrop` at `drop` when it is authored as 0 or less. It runs when the component
// wakes, that is once its authored fields are in (content load, template copy), and may be called
// again by tools after they edit the fields.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventList.h"
#include "runner/resources/ResourceData.h"

namespace Qorvex::Runner {

class ResourceDrop : public engine::Behaviour {
 public:
  ResourceDataPtr resourceData;
  float drop = 1.0f;
  float maxDrop = 0.0f;
  engine::ui::EventList<> onSatisfied;

  const ResourceDataPtr& ResourceData() const { return resourceData; }
  float Drop() const { return drop; }
  float MaxDrop() const { return maxDrop; }
  void SetMaxDrop(float value) { maxDrop = value; }

  void OnValidate() {
    if (maxDrop <= 0.0f) maxDrop = drop;
  }

 protected:
  void Awake() override { OnValidate(); }
};

}  // namespace Qorvex::Runner
