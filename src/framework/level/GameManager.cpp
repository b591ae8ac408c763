/*
 * Turns level signals into changes of the stored score and currency. Construct supplies the bus
 * and the storage, OnEnable subscribes the handlers and OnDisable drops them. The handlers use the
 * injected pointers unchecked, so Construct must come before any of them.
 */
#include "framework/level/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/signals/LevelSignals.h"

namespace Qorvex {

void GameManager::Construct(engine::signals::SignalBus& signalBus, StorageManager& storageManager,
                            const Qorvex::GameSettings& gameSettings) {
  _signalBus = &signalBus;
  _storageManager = &storageManager;
  _gameSettings = &gameSettings;
}

void GameManager::Awake() {
  engine::Time& time = GetWorld().GetTime();
  time.SetTargetFrameRate(60);
  time.SetTimeScale(1.0f);
}

void GameManager::OnEnable() {
  // Leaving here means no subscription is made, so the bus cannot call a handler whose pointers
  // are still null.
  if (!_signalBus) {
    engine::Log::Error(
        "GameManager on '{}': not injected; bind it in the project container (GameInstaller does) and let "
        "the container inject it before it awakes",
        Name());
    return;
  }
  _signals.Subscribe<LevelLoadSignal, &GameManager::LevelLoaded>(*_signalBus, this);
  _signals.Subscribe<LevelStartSignal, &GameManager::LevelStarted>(*_signalBus, this);
  _signals.Subscribe<LevelCompleteSignal, &GameManager::LevelComplete>(*_signalBus, this);
  _signals.Subscribe<LevelFailSignal, &GameManager::LevelFail>(*_signalBus, this);
}

void GameManager::OnDisable() { _signals.Clear(); }

void GameManager::LevelLoaded() {
  engine::Log::Info("GameManager: Level Loaded");
  // The score is cleared before the signal is fired, so a listener that reads the storage finds 0
  // and not the previous level's score.
  _storageManager->SetCurrentScore(0);
  _signalBus->Fire<CurrencyUpdateSignal>();
}

void GameManager::LevelStarted() {
  engine::Log::Info("GameManager: Level Started");
  // A copy, so RunningLevel() keeps this number after LevelLoader raises the stored level.
  _runningLevel = _storageManager->CurrentLevel();
}

void GameManager::LevelComplete() {
  engine::Log::Info("GameManager: Level Complete");
  // With currency 100 and score 25, this stores 125 and leaves the score at 25. LevelManager reads
  // that score for its own report on the same signal, so clearing it here could make the report
  // show 0.
  _storageManager->SetCurrency(_storageManager->Currency() + _storageManager->CurrentScore());
}

void GameManager::LevelFail() { engine::Log::Info("GameManager: Level Fail"); }

void GameManager::Sim_LevelLoadNext() {
  _signalBus->Fire<LevelLoadNextSignal>();
  engine::Log::Info("GameManager: Level Load Next");
}

}  // namespace Qorvex
