#pragma once
// Qorvex::GameManager: the run-wide half of the level life cycle. It lives as long as the project
// container (bound by GameInstaller from the hierarchy) and hears every level:
//   LevelLoadSignal      the run score goes back to 0, then CurrencyUpdateSignal
//   LevelStartSignal     remembers the stored level as the running level
//   LevelCompleteSignal  banks the whole run score into the stored currency
//   LevelFailSignal      a log line only: nothing is banked on a fail
// When created it sets the target frame rate to 60 and the time scale to 1. AnalyticsInitialized
// records that the analytics start-up ran once in this run.
// Injected through Construct before Awake; log lines begin with "GameManager: ".
#include "engine/core/Behaviour.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "framework/settings/GameSettings.h"
#include "framework/storage/StorageManager.h"

namespace Qorvex {

class GameManager : public engine::Behaviour {
 public:
  void Construct(engine::signals::SignalBus& signalBus, StorageManager& storageManager,
                 const Qorvex::GameSettings& gameSettings);

  const Qorvex::GameSettings* GameSettings() const { return _gameSettings; }
  bool AnalyticsInitialized() const { return _analyticsInitialized; }
  void SetAnalyticsInitialized(bool value) { _analyticsInitialized = value; }
  int RunningLevel() const { return _runningLevel; }

  void LevelLoaded();
  void LevelStarted();
  void LevelComplete();
  void LevelFail();
  // Debug: fires LevelLoadNextSignal.
  void Sim_LevelLoadNext();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions _signals;  // held while enabled
  StorageManager* _storageManager = nullptr;
  const Qorvex::GameSettings* _gameSettings = nullptr;
  int _runningLevel = 0;
  bool _analyticsInitialized = false;
};

}  // namespace Qorvex
