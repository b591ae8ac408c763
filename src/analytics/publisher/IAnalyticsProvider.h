#pragma once
// Tervalo::Analytics::IAnalyticsProvider: an analytics service as the AnalyticsManager drives it. A
// provider hears the manager's event streams from its construction; Initialize is called once, when
// the manager is initialised, before any queued event is sent. Without consent the provider must
// drop everything it hears from then on.
#include <optional>
#include <string>

namespace Tervalo::Analytics {

class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  virtual void Initialize(bool consent, const std::optional<std::string>& customUserId) = 0;
};

}  // namespace Tervalo::Analytics
