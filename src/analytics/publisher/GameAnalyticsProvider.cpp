/*
 * Turns the manager's game and custom events into progression and design calls on the wrapper. The
 * constructor subscribes one handler per stream, and Initialize then either readies the wrapper or
 * shuts the provider down. Each handler checks the disabled flag, logs if asked to, and makes one
 * wrapper call. The handlers do not check that Initialize has run, so it has to come before the
 * first event.
 */
#include "analytics/publisher/GameAnalyticsProvider.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Tervalo::Analytics {

GameAnalyticsProvider::GameAnalyticsProvider(AnalyticsManager& analyticsManager,
                                             IGameAnalyticsWrapper& gameAnalyticsWrapper, bool loggingEnabled)
    : _gameAnalyticsWrapper(gameAnalyticsWrapper),
      _analyticsManager(analyticsManager),
      _loggingEnabled(loggingEnabled) {
  // The handlers capture this, so the provider must stay at the same address while it is
  // subscribed.
  _gameStartedSubscription = _analyticsManager.GameStartedEvent().Subscribe(
      [this](const std::string& level) { OnGameStarted(level); });
  _gameFinishedSubscription = _analyticsManager.GameFinishedEvent().Subscribe(
      [this](const AnalyticsManager::GameFinishedParameters& p) { OnGameFinished(p); });
  _customEventSubscription =
      _analyticsManager.CustomEvent().Subscribe([this](const std::string& name) { OnCustomEvent(name); });
  _customValueEventSubscription = _analyticsManager.CustomValueEvent().Subscribe(
      [this](const AnalyticsManager::CustomValueParameters& p) { OnCustomEvent(p); });
}

// Refusal sets the flag as well as ending the subscriptions, and nothing here clears it again: a
// later call with consent would ready the wrapper but send no events.
void GameAnalyticsProvider::Initialize(bool consent, const std::optional<std::string>& customUserId) {
  if (!consent) {
    _isDisabled = true;
    _gameStartedSubscription.Dispose();
    _gameFinishedSubscription.Dispose();
    _customEventSubscription.Dispose();
    _customValueEventSubscription.Dispose();
    return;
  }
  _gameAnalyticsWrapper.Instantiate(customUserId);
  if (_loggingEnabled) engine::Log::Info("{}GameAnalytics Initialized", _nameTag);
}

// The limits are compared as double, which holds both exactly; as a float, 2147483647 would round
// up to 2147483648. So -3.7 becomes -3, 3e9 becomes 2147483647, and the infinities land on the
// limits. NaN has to be caught first because it fails both comparisons and would reach the cast.
std::optional<std::int32_t> GameAnalyticsProvider::ToServiceScore(std::optional<float> score) {
  if (!score || std::isnan(*score)) return std::nullopt;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const double truncated = std::trunc(static_cast<double>(*score));
  if (truncated <= kMin) return kMin;
  if (truncated >= kMax) return kMax;
  return static_cast<std::int32_t>(truncated);
}

void GameAnalyticsProvider::LogSending(std::string_view what) const {
  if (_loggingEnabled) engine::Log::Info("{}Sending event {}", _nameTag, what);
}

void GameAnalyticsProvider::OnGameStarted(const std::string& levelNumber) {
  if (_isDisabled) return;
  LogSending("GameStarted");
  _gameAnalyticsWrapper.SendProgressEvent(GAProgression::Start, levelNumber, std::nullopt);
}

// A failed game passes its score on too; only the status differs.
void GameAnalyticsProvider::OnGameFinished(const AnalyticsManager::GameFinishedParameters& parameters) {
  if (_isDisabled) return;
  LogSending("GameFinished");
  const GAProgression status = parameters.levelCompleted ? GAProgression::Complete : GAProgression::Fail;
  _gameAnalyticsWrapper.SendProgressEvent(status, parameters.levelNumber, ToServiceScore(parameters.score));
}

void GameAnalyticsProvider::OnCustomEvent(const std::string& eventName) {
  if (_isDisabled) return;
  LogSending(eventName);
  _gameAnalyticsWrapper.SendDesignEvent(eventName, std::nullopt);
}

void GameAnalyticsProvider::OnCustomEvent(const AnalyticsManager::CustomValueParameters& parameters) {
  if (_isDisabled) return;
  LogSending(parameters.eventName);
  _gameAnalyticsWrapper.SendDesignEvent(parameters.eventName, parameters.value);
}

}  // namespace Tervalo::Analytics
