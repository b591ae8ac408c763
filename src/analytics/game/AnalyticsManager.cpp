#include "analytics/game/AnalyticsManager.h"

#include <string>

#include "analytics/publisher/AnalyticsManager.h"

namespace Qorvex {

void AnalyticsManager::Construct(const GameSettings& gameSettings,
                                 Tervalo::Analytics::AnalyticsManager& tervaloAnalytics) {
  _gameSettings = &gameSettings;
  _tervaloAnalytics = &tervaloAnalytics;
}

bool AnalyticsManager::Enabled() const {
  return _gameSettings && _tervaloAnalytics && _gameSettings->moduleSettings.enableAnalytics;
}

void AnalyticsManager::LevelStarted(int level) {
  if (Enabled()) _tervaloAnalytics->OnGameStarted(std::to_string(level));
}

void AnalyticsManager::LevelComplete(int level, int score) {
  if (Enabled()) _tervaloAnalytics->OnGameCompleted(static_cast<float>(score), std::to_string(level));
}

void AnalyticsManager::LevelFail(int level, int score) {
  if (Enabled()) _tervaloAnalytics->OnGameFailed(static_cast<float>(score), std::to_string(level));
}

}  // namespace Qorvex
