#include "analytics/sdk/EventServiceComponent.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Tervalo::Analytics::Sdk {

EventService& EventServiceComponent::Configure(ServiceOptions options) {
  if (!service_) service_ = std::make_shared<EventService>(std::move(options));
  return *service_;
}

void EventServiceComponent::Update() {
  // The back-off is real time, whatever the frame's clock says (headless runs step game time faster
  // than the wall, and a failing collector would be asked again many times a second).
  if (service_)
    service_->Poll(
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void EventServiceComponent::OnDestroy() {
  if (service_) service_->Shutdown();
}

}  // namespace Tervalo::Analytics::Sdk
