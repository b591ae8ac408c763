/*
 * Passes progress and design events to an event service that lives on a scene component. The
 * service is looked up or created on first need and then cached, so sends normally skip the scene
 * search, while Instantiate searches again each time and refreshes the cache.
 */
#include "analytics/bootstrap/GameAnalyticsWrapper.h"

#include "analytics/sdk/EventServiceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tervalo::Analytics {

Sdk::EventService& GameAnalyticsWrapper::FindOrMakeService() {
  auto* component = world_.FindObjectOfType<Sdk::EventServiceComponent>(/*includeInactive=*/true);
  if (!component) {
    engine::GameObject& object = world_.CreateObject(std::string(kObjectName));
    component = &object.AddComponent<Sdk::EventServiceComponent>();
    object.SetActive(true);
  } else {
    component->GetGameObject().SetName(std::string(kObjectName));
  }
  engine::GameObject& object = component->GetGameObject();
  // Only a root object is moved; one with a parent stays in its hierarchy and shares its parent's
  // lifetime.
  if (!object.GetTransform().Parent()) world_.DontDestroyOnLoad(object);
  component->Configure(options_);
  // Shared ownership keeps the service object valid for later sends even if its component is
  // destroyed.
  service_ = component->Service();
  return *service_;
}

void GameAnalyticsWrapper::Instantiate(const std::optional<std::string>& customUserId) {
  Sdk::EventService& service = FindOrMakeService();
  service.SetCustomUserId(customUserId.value_or(std::string()));
  service.Initialize();
}

void GameAnalyticsWrapper::SendProgressEvent(GAProgression status, std::string_view progress,
                                             std::optional<std::int32_t> score) {
  Sdk::EventService& service = service_ ? *service_ : FindOrMakeService();
  service.AddProgressionEvent(ToString(status), progress, score);
}

void GameAnalyticsWrapper::SendDesignEvent(std::string_view eventName, std::optional<float> eventValue) {
  Sdk::EventService& service = service_ ? *service_ : FindOrMakeService();
  service.AddDesignEvent(eventName, eventValue);
}

}  // namespace Tervalo::Analytics
