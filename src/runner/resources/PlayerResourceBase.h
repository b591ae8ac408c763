#pragma once
// Qorvex::Runner::PlayerResourceBase: the character's resource holder. It keeps an amount per
// resource (keyed by the ResourceData asset itself) and drives the sensors on its object and below.
//
// What it promises:
// - Before its first frame (Start) it gathers every ResourceSensorBase on its object and below,
//   inactive objects included, in hierarchy order, and then Init()s: it turns active and hands
//   itself to each sensor. Stop() turns it inactive and stops each sensor. Sensors destroyed since
//   are skipped.
// - GainResource adds to an entry (creating it with the amount); DropResource subtracts from an
//   existing entry with no lower bound, so an amount may go negative. Both are ignored while the
//   holder is inactive, DropResource also for a resource it never gained; every change is followed
//   by one OnResourceUpdated. A null resource is never held: gains and drops of it do nothing.
// - HasResource works whether or not the holder is active.
//
// Derived holders (the game's visible stack) override GainResource, DropResource and Start and call
// these; ResourceUpdate() raises the event for changes of their own. Inside a derived class the name
// `ResourceData` is a type, so refer to resources through ResourceDataPtr.
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"
#include "runner/resources/ResourceData.h"

namespace Qorvex::Runner {

class ResourceSensorBase;

class PlayerResourceBase : public engine::Behaviour {
 public:
  bool _isActive = false;
  engine::ui::EventList<PlayerResourceBase&> OnResourceUpdated;
  // The amounts held; a resource that was never gained has no entry.
  std::unordered_map<ResourceDataPtr, float> Resources;
  std::vector<engine::Ref<ResourceSensorBase>> _resourceSensors;

  void Start() override;
  void Init();
  void Stop();

  virtual void GainResource(const ResourceDataPtr& resource, float amount);
  virtual void DropResource(const ResourceDataPtr& resource, float amount);
  bool HasResource(const ResourceDataPtr& resource, float amount) const;
  // The amount held, or null when the resource has no entry.
  const float* Find(const ResourceDataPtr& resource) const;

  void ResourceUpdate() { OnResourceUpdated.Invoke(*this); }
};

}  // namespace Qorvex::Runner
