/*
 * Wraps each report in a closure that emits on one of the streams; Report then either runs it or
 * puts it on the shared queue. Both initialise methods set the flag before they drain the queue,
 * so a report that a listener makes to this manager meanwhile is emitted at once, ahead of events
 * still waiting. The closures hold a plain pointer to their manager, which is why the destructor
 * has to take its own out of the queue.
 */
#include "analytics/publisher/AnalyticsManager.h"

#include <algorithm>

#include "analytics/publisher/GameAnalyticsProvider.h"
#include "engine/core/Log.h"

namespace Tervalo::Analytics {
namespace {

std::string LevelOrGame(std::optional<std::string> levelNumber) {
  return levelNumber ? std::move(*levelNumber) : std::string(AnalyticsManager::_noGameLevel);
}

}  // namespace

std::deque<AnalyticsManager::QueuedEventWrapper>& AnalyticsManager::Queue() {
  // A function-local static is built on first use and shared by all managers, so no instance owns
  // the queue.
  static std::deque<QueuedEventWrapper> queue;
  return queue;
}

AnalyticsManager::AnalyticsManager(const AnalyticsSettings& analyticsSettings,
                                   IGameAnalyticsWrapper& gameAnalyticsWrapper)
    : _loggingEnabled(analyticsSettings.LoggingEnabled()) {
  // The streams are declared before the provider list, so they already exist when the provider
  // receives *this and are destroyed after it.
  if (!analyticsSettings.GetGameKey(RuntimePlatform::Android).empty() &&
      !analyticsSettings.GetSecretKey(RuntimePlatform::Android).empty())
    _analyticsProviders.push_back(
        std::make_unique<GameAnalyticsProvider>(*this, gameAnalyticsWrapper, _loggingEnabled));
}

AnalyticsManager::~AnalyticsManager() {
  auto& queue = Queue();
  const auto mine = [this](const QueuedEventWrapper& e) { return e.Owner() == this; };
  // Counted before the erase, since the warning needs the number and a manager with nothing queued
  // leaves without logging.
  const auto dropped = std::count_if(queue.begin(), queue.end(), mine);
  if (dropped == 0) return;
  queue.erase(std::remove_if(queue.begin(), queue.end(), mine), queue.end());
  engine::Log::Warning(
      "TERVALO ANALYTICS: {} queued events dropped: their manager was destroyed before initialisation",
      dropped);
}

void AnalyticsManager::TervaloInitialize(bool consent, const std::optional<std::string>& customUserId) {
  for (const auto& provider : _analyticsProviders) provider->Initialize(consent, customUserId);
  // Set after the providers have run Initialize, so a report made to this manager during that step
  // is still queued and goes out in the drain below.
  _providersInitialized = true;
  if (_loggingEnabled) engine::Log::Info("TERVALO ANALYTICS: Tracking pending events: {}", Queue().size());
  SendQueuedEvents();
}

void AnalyticsManager::PublisherInitialize(bool consent) {
  if (!consent)
    for (const auto& provider : _analyticsProviders) provider->Initialize(false, std::nullopt);
  _providersInitialized = true;
  SendQueuedEvents();
}

// Drains the events of every manager, not just this one's: an event queued for a second manager is
// emitted on that manager's streams even if it is not initialised itself. Emptiness is tested
// again on each pass, so events queued during the drain are sent too.
void AnalyticsManager::SendQueuedEvents() {
  auto& queue = Queue();
  while (!queue.empty()) {
    // Taken off before it runs, so an event reported while it is sent cannot see itself queued.
    QueuedEventWrapper next = std::move(queue.front());
    queue.pop_front();
    next.Send();
  }
}

// The name serves only the log line; the action carries everything needed to emit the event later.
void AnalyticsManager::Report(std::function<void()> action, std::string_view queuedName) {
  if (_providersInitialized) {
    action();
    return;
  }
  Queue().emplace_back(this, std::move(action));
  if (_loggingEnabled)
    engine::Log::Info("TERVALO ANALYTICS: Providers not initialized. Queuing event {}", queuedName);
}

// Common end of the completed and failed overloads: OnGameFailed(250.0f, "7") emits {"7", false,
// 250}, and OnGameCompleted() emits {"game", true, no score}.
void AnalyticsManager::EmitFinished(std::optional<std::string> levelNumber, bool completed,
                                    std::optional<float> score) {
  Report(
      [this, levelNumber = std::move(levelNumber), completed, score] {
        // The captured text is const inside this lambda, so LevelOrGame gets a copy and the
        // capture stays intact.
        _onGameFinishedEvent.OnNext({LevelOrGame(levelNumber), completed, score});
      },
      "GameFinished");
}

void AnalyticsManager::OnGameStarted(std::optional<std::string> levelNumber) {
  Report(
      [this, levelNumber = std::move(levelNumber)] { _onGameStartedEvent.OnNext(LevelOrGame(levelNumber)); },
      "GameStarted");
}

void AnalyticsManager::OnGameCompleted(std::optional<std::string> levelNumber) {
  EmitFinished(std::move(levelNumber), true, std::nullopt);
}

void AnalyticsManager::OnGameCompleted(float score, std::optional<std::string> levelNumber) {
  EmitFinished(std::move(levelNumber), true, score);
}

void AnalyticsManager::OnGameFailed(std::optional<std::string> levelNumber) {
  EmitFinished(std::move(levelNumber), false, std::nullopt);
}

void AnalyticsManager::OnGameFailed(float score, std::optional<std::string> levelNumber) {
  EmitFinished(std::move(levelNumber), false, score);
}

void AnalyticsManager::OnCustomEvent(std::string eventName) {
  // Copied before the move: Report takes the name as a view, which must not point into a string
  // that the lambda's capture has emptied.
  const std::string name = eventName;
  Report([this, eventName = std::move(eventName)] { _onCustomEvent.OnNext(eventName); }, name);
}

void AnalyticsManager::OnCustomEvent(std::string eventName, float eventValue) {
  const std::string name = eventName;
  Report(
      [this, eventName = std::move(eventName), eventValue] {
        _onCustomValueEvent.OnNext({eventName, eventValue});
      },
      name);
}

}  // namespace Tervalo::Analytics
