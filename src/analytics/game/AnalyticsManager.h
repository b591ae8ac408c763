#pragma once
// Qorvex::AnalyticsManager: the game-side analytics reporter. It turns the level manager's moments into
// reports to the publisher's Tervalo::Analytics::AnalyticsManager, as long as
// GameSettings.moduleSettings.enableAnalytics is on (off: every level event is dropped silently):
//   LevelStarted(level)           OnGameStarted("<level>")
//   LevelComplete(level, score)   OnGameCompleted(score, "<level>")
//   LevelFail(level, score)       OnGameFailed(score, "<level>")
//   Initialize(), LevelLoaded()   nothing
// Levels are written as decimal text; -1 is what the level manager sends for "no level".
// LevelInstaller binds one per level scene (under ILevelAnalytics); injected through Construct, which
// takes the publisher's manager from the container. A run composed without one (no AnalyticsInstaller)
// reports nothing: that is logged once per run and the level goes on.
#include "analytics/publisher/AnalyticsManager.h"
#include "engine/di/Container.h"
#include "framework/level/ILevelAnalytics.h"
#include "framework/settings/GameSettings.h"

namespace Qorvex {

class AnalyticsManager final : public ILevelAnalytics {
 public:
  void Construct(const GameSettings& gameSettings, engine::di::Container& container);

  void Initialize() override {}
  void LevelLoaded(int /*level*/) override {}
  void LevelStarted(int level = -1) override;
  void LevelComplete(int level = -1, int score = 0) override;
  void LevelFail(int level = -1, int score = 0) override;

 private:
  bool Enabled() const;

  const GameSettings* _gameSettings = nullptr;
  Tervalo::Analytics::AnalyticsManager* _tervaloAnalytics = nullptr;
};

}  // namespace Qorvex
