#pragma once
// Tervalo::Analytics::IGameAnalyticsWrapper: the thin layer over the analytics service's SDK.
//   Instantiate(customUserId)                 makes the SDK ready, under that user id
//   SendProgressEvent(status, progress, score) a progression event; no score when none is given
//   SendDesignEvent(eventName, eventValue)     a named event; no value when none is given
// GameAnalyticsWrapper is the implementation over our SDK; tests record the calls instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/publisher/GAProgression.h"

namespace Tervalo::Analytics {

class IGameAnalyticsWrapper {
 public:
  virtual ~IGameAnalyticsWrapper() = default;
  virtual void Instantiate(const std::optional<std::string>& customUserId) = 0;
  virtual void SendProgressEvent(GAProgression status, std::string_view progress,
                                 std::optional<std::int32_t> score) = 0;
  virtual void SendDesignEvent(std::string_view eventName, std::optional<float> eventValue) = 0;
};

}  // namespace Tervalo::Analytics
