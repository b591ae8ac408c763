#pragma once
// Tervalo::Analytics::GameAnalyticsProvider: the provider that forwards the AnalyticsManager's four
// streams to the analytics service through an IGameAnalyticsWrapper.
//   construction           subscribes to the four streams (it hears them from now on)
//   Initialize(true, id)   Instantiate(id) on the wrapper
//   Initialize(false, _)   disabled for good: the subscriptions end and nothing more is sent
//   a start                SendProgressEvent(Start, level, no score)
//   a finish               SendProgressEvent(Complete or Fail, level, score): a score is cut to a
//                          32-bit whole number toward zero (12.9 → 12; out of range: the nearest
//                          32-bit value; not a number: no score)
//   a named event          SendDesignEvent(name, value or none)
// With logging on each send is logged after the "TERVALO ANALYTICS | [GameAnalyticsProvider]: " tag.
// The manager and the wrapper must outlive the provider (the manager owns it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/publisher/IAnalyticsProvider.h"
#include "analytics/publisher/IGameAnalyticsWrapper.h"
#include "engine/reactive/Subscription.h"

namespace Tervalo::Analytics {

class GameAnalyticsProvider final : public IAnalyticsProvider {
 public:
  static constexpr std::string_view _nameTag = "TERVALO ANALYTICS | [GameAnalyticsProvider]: ";

  GameAnalyticsProvider(AnalyticsManager& analyticsManager, IGameAnalyticsWrapper& gameAnalyticsWrapper,
                        bool loggingEnabled);

  void Initialize(bool consent, const std::optional<std::string>& customUserId) override;
  bool IsDisabled() const { return _isDisabled; }

  // The score as the service takes it: toward zero, clamped to 32 bits; none for not-a-number.
  static std::optional<std::int32_t> ToServiceScore(std::optional<float> score);

 private:
  void OnGameStarted(const std::string& levelNumber);
  void OnGameFinished(const AnalyticsManager::GameFinishedParameters& parameters);
  void OnCustomEvent(const std::string& eventName);
  void OnCustomEvent(const AnalyticsManager::CustomValueParameters& parameters);
  void LogSending(std::string_view what) const;

  IGameAnalyticsWrapper& _gameAnalyticsWrapper;
  AnalyticsManager& _analyticsManager;
  engine::reactive::Subscription _gameStartedSubscription;
  engine::reactive::Subscription _gameFinishedSubscription;
  engine::reactive::Subscription _customEventSubscription;
  engine::reactive::Subscription _customValueEventSubscription;
  bool _isDisabled = false;
  bool _loggingEnabled = false;
};

}  // namespace Tervalo::Analytics
