/*
 * Passes each frame's Update and the final OnDestroy on to the service once Configure has made
 * one; until then both do nothing.
 */
#include "analytics/sdk/EventServiceComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Tervalo::Analytics::Sdk {

EventService& EventServiceComponent::Configure(ServiceOptions options) {
  if (!service_) service_ = std::make_shared<EventService>(std::move(options));
  return *service_;
}

void EventServiceComponent::Update() {
  if (service_) service_->Poll(GetWorld().GetTime().RealtimeSinceStartup());
}

void EventServiceComponent::OnDestroy() {
  if (service_) service_->Shutdown();
}

}  // namespace Tervalo::Analytics::Sdk
