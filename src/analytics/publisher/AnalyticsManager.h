#pragma once
// Tervalo::Analytics::AnalyticsManager: the publisher's single entry point for game analytics.
//
// Callers report four kinds of event: a level started, a level finished (completed or failed, with an
// optional score), a named event, a named event with a value. Each report becomes an item on one of
// four streams, which the registered providers hear and forward to their service. The manager makes
// its one provider, a GameAnalyticsProvider over the wrapper, only when the settings hold both the
// Android game key and secret key; without them events are still accepted and emitted, to nobody.
//
// Before initialisation (TervaloInitialize or PublisherInitialize) every report is queued, in order,
// on one queue shared by every manager of the run; initialising runs Initialize on the providers,
// then sends the queued events oldest first until the queue is empty, and from then on reports are
// emitted at once. A queued event's level text ("game" when none was given) is decided when it is
// sent. With logging on, queuing and the drain are logged with the "TERVALO ANALYTICS: " lines.
//
// The queue holds which manager each event was reported to; a manager that goes away drops its own
// queued events (logged), so a later drain never reaches a manager that no longer exists.
// Main thread only; the streams deliver synchronously.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/publisher/AnalyticsSettings.h"
#include "analytics/publisher/IAnalyticsProvider.h"
#include "analytics/publisher/IGameAnalyticsWrapper.h"
#include "engine/reactive/Subject.h"

namespace Tervalo::Analytics {

class AnalyticsManager {
 public:
  struct GameFinishedParameters {
    std::string levelNumber;
    bool levelCompleted = false;
    std::optional<float> score;
  };
  struct CustomValueParameters {
    std::string eventName;
    float value = 0.0f;
  };

  // One queued report: `_action` emits it. `owner` is the manager it was reported to.
  class QueuedEventWrapper {
   public:
    QueuedEventWrapper(const AnalyticsManager* owner, std::function<void()> action)
        : owner_(owner), _action(std::move(action)) {}
    void Send() const { _action(); }
    const AnalyticsManager* Owner() const { return owner_; }

   private:
    const AnalyticsManager* owner_;
    std::function<void()> _action;
  };

  static constexpr std::string_view _noGameLevel = "game";

  // `gameAnalyticsWrapper` must outlive the manager (the installer keeps both).
  AnalyticsManager(const AnalyticsSettings& analyticsSettings, IGameAnalyticsWrapper& gameAnalyticsWrapper);
  ~AnalyticsManager();
  AnalyticsManager(const AnalyticsManager&) = delete;
  AnalyticsManager& operator=(const AnalyticsManager&) = delete;

  void TervaloInitialize(bool consent, const std::optional<std::string>& customUserId);
  void PublisherInitialize(bool consent = true);

  void OnGameStarted(std::optional<std::string> levelNumber = std::nullopt);
  void OnGameCompleted(std::optional<std::string> levelNumber = std::nullopt);
  void OnGameCompleted(float score, std::optional<std::string> levelNumber = std::nullopt);
  void OnGameFailed(std::optional<std::string> levelNumber = std::nullopt);
  void OnGameFailed(float score, std::optional<std::string> levelNumber = std::nullopt);
  void OnCustomEvent(std::string eventName);
  void OnCustomEvent(std::string eventName, float eventValue);

  engine::reactive::IObservable<std::string>& GameStartedEvent() { return _onGameStartedEvent; }
  engine::reactive::IObservable<GameFinishedParameters>& GameFinishedEvent() { return _onGameFinishedEvent; }
  engine::reactive::IObservable<CustomValueParameters>& CustomValueEvent() { return _onCustomValueEvent; }
  engine::reactive::IObservable<std::string>& CustomEvent() { return _onCustomEvent; }

  bool ProvidersInitialized() const { return _providersInitialized; }
  bool LoggingEnabled() const { return _loggingEnabled; }
  std::size_t ProviderCount() const { return _analyticsProviders.size(); }
  // Events of the whole run waiting for initialisation.
  static std::size_t QueuedEventCount() { return Queue().size(); }

 private:
  static std::deque<QueuedEventWrapper>& Queue();
  void Report(std::function<void()> action, std::string_view queuedName);
  void SendQueuedEvents();
  void EmitFinished(std::optional<std::string> levelNumber, bool completed, std::optional<float> score);

  engine::reactive::Subject<std::string> _onGameStartedEvent;
  engine::reactive::Subject<GameFinishedParameters> _onGameFinishedEvent;
  engine::reactive::Subject<CustomValueParameters> _onCustomValueEvent;
  engine::reactive::Subject<std::string> _onCustomEvent;
  std::vector<std::unique_ptr<IAnalyticsProvider>> _analyticsProviders;
  bool _loggingEnabled = false;
  bool _providersInitialized = false;
};

}  // namespace Tervalo::Analytics
