#pragma once
// Tervalo::Analytics::Sdk::EventServiceComponent: the scene object of our analytics SDK. It keeps the
// EventService and polls it every frame with the machine's steady clock (never game time), so batches go out
// while the game runs and the frame never waits. Destroying it (the world's end) shuts the service down.
// GameAnalyticsWrapper finds it in the loaded scenes or makes it, configures it once and moves its
// object to the scene that survives loads, so the service lasts the whole run.
#include <memory>

#include "analytics/sdk/EventService.h"
#include "analytics/sdk/ServiceOptions.h"
#include "engine/core/Behaviour.h"

namespace Tervalo::Analytics::Sdk {

class EventServiceComponent : public engine::Behaviour {
 public:
  // Makes the service; a second call keeps the first one.
  EventService& Configure(ServiceOptions options);
  // Null until configured.
  const std::shared_ptr<EventService>& Service() const { return service_; }

  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<EventService> service_;
};

}  // namespace Tervalo::Analytics::Sdk
