/*
 * Turns level numbers into text and scores into floats and hands them to the publisher's manager.
 * Every event passes through Enabled first, so a reporter that is not yet constructed or has no
 * manager does nothing.
 */
#include "analytics/game/AnalyticsManager.h"

#include <string>

#include "analytics/publisher/AnalyticsManager.h"
#include "engine/core/Log.h"

namespace Qorvex {

void AnalyticsManager::Construct(const GameSettings& gameSettings, engine::di::Container& container) {
  _gameSettings = &gameSettings;
  _tervaloAnalytics = container.TryResolve<Tervalo::Analytics::AnalyticsManager>();
  // Static because each level scene has its own reporter; a member flag would repeat the warning
  // at every level.
  static bool reported = false;
  if (_tervaloAnalytics || reported) return;
  reported = true;
  engine::Log::Warning(
      "TERVALO ANALYTICS: no analytics manager is bound (the run has no AnalyticsInstaller); level events "
      "are "
      "not reported");
}

bool AnalyticsManager::Enabled() const {
  // Read at each event, so a changed setting counts from the next event on.
  return _gameSettings && _tervaloAnalytics && _gameSettings->moduleSettings.enableAnalytics;
}

void AnalyticsManager::LevelStarted(int level) {
  if (Enabled()) _tervaloAnalytics->OnGameStarted(std::to_string(level));
}

void AnalyticsManager::LevelComplete(int level, int score) {
  // The float argument selects the overload with a score: level 7 with score 1200 becomes
  // (1200.0f, "7").
  if (Enabled()) _tervaloAnalytics->OnGameCompleted(static_cast<float>(score), std::to_string(level));
}

void AnalyticsManager::LevelFail(int level, int score) {
  if (Enabled()) _tervaloAnalytics->OnGameFailed(static_cast<float>(score), std::to_string(level));
}

}  // namespace Qorvex
