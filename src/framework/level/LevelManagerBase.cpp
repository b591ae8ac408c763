/*
 * Keeps the level's state in step with the level signals and reloads the scene on request. While
 * enabled, the component listens on the bus; the Sim_ level methods fire those same signals, so a
 * simulated start or fail takes the same path as a real one. These helpers use the injected fields
 * unchecked and must be called after injection.
 */
#include "framework/level/LevelManagerBase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/signals/LevelSignals.h"

namespace Qorvex {

// Each caller checks for itself, so a component without injection logs this error again for each
// step it skips.
bool LevelManagerBase::Injected() const {
  if (SignalBus && _storageManager) return true;
  engine::Log::Error(
      "LevelManagerBase on '{}': not injected; bind it in a container (LevelInstaller binds LevelManager) "
      "and let the container inject the scene before it awakes",
      Name());
  return false;
}

void LevelManagerBase::Start() {
  // The time scale belongs to the world and not to the scene, so a value left by the previous
  // level would carry over without this reset.
  GetWorld().GetTime().SetTimeScale(1.0f);
  if (Injected()) RunningLevel = _storageManager->CurrentLevel();
}

void LevelManagerBase::OnEnable() {
  if (!Injected()) return;
  // The handlers are virtual, so these base-class pointers still reach the overrides: a
  // LevelStartSignal runs LevelManager::LevelStart.
  _signals.Subscribe<LevelStartSignal, &LevelManagerBase::LevelStart>(*SignalBus, this);
  _signals.Subscribe<LevelCompleteSignal, &LevelManagerBase::LevelComplete>(*SignalBus, this);
  _signals.Subscribe<LevelFailSignal, &LevelManagerBase::LevelFail>(*SignalBus, this);
  _signals.Subscribe<LevelLoadNextSignal, &LevelManagerBase::LoadNext>(*SignalBus, this);
  _signals.Subscribe<LevelLoadSameSignal, &LevelManagerBase::LoadSame>(*SignalBus, this);
}

void LevelManagerBase::OnDisable() { _signals.Clear(); }

void LevelManagerBase::LevelLoadComplete() {
  // Set before the signal is fired, so its listeners already find the level in WaitingToStart.
  _gameState = GameState::WaitingToStart;
  if (Injected()) SignalBus->Fire<LevelLoadSignal>();
}

// These three do not look at the previous state; the latest signal decides it.
void LevelManagerBase::LevelStart() { _gameState = GameState::Running; }
void LevelManagerBase::LevelComplete() { _gameState = GameState::Complete; }
void LevelManagerBase::LevelFail() { _gameState = GameState::Fail; }

void LevelManagerBase::LoadSame() {
  engine::SceneManager& scenes = GetWorld().Module<engine::SceneManager>();
  // Reloading by name bypasses the stored level, so a replayed level past totalLevels keeps its
  // scene and draws no new one. Without an active scene nothing is loaded.
  if (engine::Scene* active = scenes.GetActiveScene())
    scenes.LoadScene(active->Name(), engine::LoadSceneMode::Single);
}

void LevelManagerBase::Debug_LoadNextLevel() { SignalBus->Fire<LevelLoadNextSignal>(); }
void LevelManagerBase::Sim_LevelStart() { SignalBus->Fire<LevelStartSignal>(); }
void LevelManagerBase::Sim_LevelComplete() { SignalBus->Fire<LevelCompleteSignal>(); }
void LevelManagerBase::Sim_LevelFail() { SignalBus->Fire<LevelFailSignal>(); }
void LevelManagerBase::Sim_LoadNextLevel() { SignalBus->Fire<LevelLoadNextSignal>(); }

void LevelManagerBase::Sim_IncreaseScore(int increment) {
  // Applies no limits of its own: score 7 with increment -3 is passed on as 4.
  _storageManager->SetCurrentScore(_storageManager->CurrentScore() + increment);
}

void LevelManagerBase::Sim_PopupScore(engine::Vector3 worldPos) {
  SignalBus->Fire(GamePopupSignal{.WorldPosition = worldPos,
                                  .Message = "+1",
                                  .TextColor = engine::Color::White(),
                                  .PopupAnimation = PopupAnimation::MoveUpAndFade});
}

void LevelManagerBase::Sim_PopupAddCurrency(engine::Vector3 worldPos) {
  SignalBus->Fire(CurrencyAddPopupSignal{.WorldPosition = worldPos, .CurrencyValue = 10});
}

void LevelManagerBase::Sim_GameMessage() {
  SignalBus->Fire(GameMessageSignal{.Message = "Well Played!", .TextColor = engine::Color::White()});
}

void LevelManagerBase::UpdateProgress(float increment) {
  // The value is passed on as given, with no sum kept here: two calls with 0.2 send 0.2 twice, not
  // 0.4.
  SignalBus->Fire(ProgressUpdateSignal{.Progress = increment});
}

}  // namespace Qorvex
