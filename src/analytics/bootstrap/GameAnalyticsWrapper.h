#pragma once
// Tervalo::Analytics::GameAnalyticsWrapper: IGameAnalyticsWrapper over our SDK (Sdk::EventService).
//   Instantiate(id)      finds the SDK's component (Sdk::EventServiceComponent) in the loaded scenes,
//                        or makes an object "GameAnalytics" with one; a found one's object is renamed
//                        "GameAnalytics". The object moves to the scene that survives loads. Then the
//                        SDK gets the custom user id and is initialised, in that order.
//   SendProgressEvent    a progression event (status, progress text[, score])
//   SendDesignEvent      a design event (name[, value])
// A send before Instantiate goes to the SDK all the same (found or made then); the SDK keeps it until
// it is initialised. `options` configure the SDK the first time it is found unconfigured.
#include <memory>

#include "analytics/publisher/IGameAnalyticsWrapper.h"
#include "analytics/sdk/EventService.h"
#include "analytics/sdk/ServiceOptions.h"
#include "engine/core/World.h"

namespace Tervalo::Analytics {

class GameAnalyticsWrapper final : public IGameAnalyticsWrapper {
 public:
  static constexpr std::string_view kObjectName = "GameAnalytics";

  GameAnalyticsWrapper(engine::World& world, Sdk::ServiceOptions options)
      : world_(world), options_(std::move(options)) {}

  void Instantiate(const std::optional<std::string>& customUserId) override;
  void SendProgressEvent(GAProgression status, std::string_view progress,
                         std::optional<std::int32_t> score) override;
  void SendDesignEvent(std::string_view eventName, std::optional<float> eventValue) override;

  // The SDK, once found or made (null before).
  const std::shared_ptr<Sdk::EventService>& Service() const { return service_; }

 private:
  Sdk::EventService& FindOrMakeService();

  engine::World& world_;
  Sdk::ServiceOptions options_;
  std::shared_ptr<Sdk::EventService> service_;
};

}  // namespace Tervalo::Analytics
