/*
 * Takes a level scene from load to first press and passes its outcome to the analytics. Awake
 * starts the input routine and announces the load; the routine's signal returns through the base's
 * subscriptions to LevelStart. Each override runs the base step before its report.
 */
#include "framework/level/LevelManager.h"

#include "engine/pointer/Input.h"
#include "engine/routine/RoutineWaits.h"
#include "framework/signals/LevelSignals.h"

namespace Qorvex {

void LevelManager::Construct(GameManager& gameManager, engine::di::Container& container) {
  _gameManager = &gameManager;
  // Null when nothing is bound, so each use below checks it first.
  _analyticsManager = container.TryResolve<ILevelAnalytics>();
}

void LevelManager::Awake() {
  if (!Injected()) return;
  _storageManager->SetTotalEntities(0);
  StartRoutine(CR_CheckInput());
  LevelLoadComplete();
}

void LevelManager::Start() {
  LevelManagerBase::Start();
  if (!Injected()) return;
  // The flag sits on GameManager, which outlives the scene, so the next level's manager skips
  // Initialize.
  if (_analyticsManager && _gameManager && !_gameManager->AnalyticsInitialized()) {
    _analyticsManager->Initialize();
    _gameManager->SetAnalyticsInitialized(true);
  }
  _storageManager->SetCurrentEntity(0);
  SignalBus->Fire<CurrencyUpdateSignal>();
}

void LevelManager::LevelStart() {
  LevelManagerBase::LevelStart();
  if (_analyticsManager) _analyticsManager->LevelStarted(RunningLevel);
}

void LevelManager::LevelComplete() {
  LevelManagerBase::LevelComplete();
  if (_analyticsManager) _analyticsManager->LevelComplete(RunningLevel, _storageManager->CurrentScore());
}

void LevelManager::LevelFail() {
  LevelManagerBase::LevelFail();
  if (_analyticsManager) _analyticsManager->LevelFail(RunningLevel, _storageManager->CurrentScore());
}

engine::Routine LevelManager::CR_CheckInput() {
  engine::Input& input = GetWorld().Module<engine::Input>();
  while (!input.PointerWentDown()) co_await engine::NextFrame();
  // Set before the fire, so subscribers reading LevelStarted() already see true.
  _levelStarted = true;
  SignalBus->Fire<LevelStartSignal>();
}

}  // namespace Qorvex
