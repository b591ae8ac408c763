/*
 * Keeps the resource amounts in a map and passes the active state on to the sensors collected in
 * Start. Gains and drops change the map first and raise the event afterwards, so listeners see the
 * new amount.
 */
#include "runner/resources/PlayerResourceBase.h"

#include "engine/core/GameObject.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Qorvex::Runner {

void PlayerResourceBase::Start() {
  _resourceSensors.clear();
  for (ResourceSensorBase* sensor : GetGameObject().GetComponentsInChildren<ResourceSensorBase>(true))
    _resourceSensors.emplace_back(sensor);
  Init();
}

void PlayerResourceBase::Init() {
  // Set before the sensors are initialised, so a gain made from a sensor's Init is already
  // accepted.
  _isActive = true;
  for (const auto& ref : _resourceSensors)
    if (ResourceSensorBase* sensor = ref.Get()) sensor->Init(*this);
}

void PlayerResourceBase::Stop() {
  _isActive = false;
  for (const auto& ref : _resourceSensors)
    if (ResourceSensorBase* sensor = ref.Get()) sensor->Stop();
}

void PlayerResourceBase::GainResource(const ResourceDataPtr& resource, float amount) {
  if (!_isActive || !resource) return;
  Resources[resource] += amount;  // a new entry starts at 0, so it holds exactly `amount`
  ResourceUpdate();
}

void PlayerResourceBase::DropResource(const ResourceDataPtr& resource, float amount) {
  if (!_isActive) return;
  auto entry = Resources.find(resource);
  if (entry == Resources.end()) return;
  // Dropping 5 from 2 leaves -3, and the entry stays in the map.
  entry->second -= amount;
  ResourceUpdate();
}

bool PlayerResourceBase::HasResource(const ResourceDataPtr& resource, float amount) const {
  const float* held = Find(resource);
  // Without an entry the answer is false even for an amount of 0.
  return held && amount <= *held;
}

const float* PlayerResourceBase::Find(const ResourceDataPtr& resource) const {
  auto entry = Resources.find(resource);
  return entry == Resources.end() ? nullptr : &entry->second;
}

}  // namespace Qorvex::Runner
